#pragma once
// Saving a whole file so that a failed save never costs the old one, and
// telling a regular file from whatever else may sit at a name.
#include <QByteArrayView>
#include <QString>

namespace platform {

// True when something exists at `path`, links followed, that is not a
// regular file: a directory, a pipe, a device, a socket. Looks without
// opening, so a pipe never blocks. A missing name or a dangling link is
// false.
bool isNonRegularFile(const QString& path);

struct SaveResult {
  bool saved = false;
  QString error;  // why the save failed, in the system's words where it has them
};

// Makes `bytes` the whole content of the file at `path`. The bytes go into a
// temporary file beside the target, which takes the target's place only once
// every byte has reached it; a link to a regular file saves into the file it
// names and stays a link. A name at which something other than a regular
// file exists is refused before anything is written, and so is a file the
// process may not write. Whenever the result is
// not saved, the file at `path` is byte for byte as it was, and a new name
// has no file. A save counts only once the disk has reported the bytes
// safely stored: a failure to flush them there fails the save.
//
// The new file takes over the old one's mode bits exactly, whatever the
// umask, and its owner and group where the process may set them (as root).
// Where the group stays another, the group's bits are cut to those of
// everybody else, so no one gains a right by the save. A new name gets the
// rights a new file gets.
SaveResult saveWholeFile(const QString& path, QByteArrayView bytes);

// What a message about a failed save of the file at `path` says under its
// own text: the file's name as the system writes it, and on the next line
// the reason `result` gives.
QString saveFailureLines(const QString& path, const SaveResult& result);

// The step that flushes a written file's data to the disk: fdatasync(2) on
// its descriptor, 0 on success, -1 with errno set on failure. Tests put a
// failing disk in its place; returns the step it replaces.
using DiskFlush = int (*)(int fd);
DiskFlush replaceDiskFlush(DiskFlush flush);

}  // namespace platform
