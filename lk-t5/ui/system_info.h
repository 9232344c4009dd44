#pragma once
// Finding and starting a system information tool for the About box.
#include <QString>
#include <optional>

namespace lk5 {

class SystemInfoTool {
 public:
  virtual ~SystemInfoTool() = default;
  // The tool's program path, if one is installed.
  virtual std::optional<QString> locate() = 0;
  // Starts the program directly (no shell); false when it cannot start.
  virtual bool start(const QString& path) = 0;
};

// This platform has no such tool: locate() finds nothing.
class NoSystemInfoTool : public SystemInfoTool {
 public:
  std::optional<QString> locate() override { return std::nullopt; }
  bool start(const QString& path) override;
};

}  // namespace lk5
