#pragma once
// The largest single allocation made while a watch is open, seen through the
// sanitizer allocator's hooks. The HW-22T targets hold the packer and the
// data-file reader to the packer's per-pass output cap with it, far below
// what -malloc_limit_mb can express. The hooks come from the sanitizer
// runtime (clang's or GCC's AddressSanitizer); in a build without it the
// watch sees nothing and every largest() is 0.
#include <cstddef>

extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t), void (*free_hook)(const volatile void*));

namespace fuzz {

inline std::size_t gLargestAllocation = 0;
inline bool gWatchingAllocations = false;

inline void noteMalloc(const volatile void*, std::size_t size) {
  if (gWatchingAllocations && size > gLargestAllocation) gLargestAllocation = size;
}
inline void noteFree(const volatile void*) {}

// Once per process, from LLVMFuzzerInitialize.
inline void installAllocationWatch() {
  if (__sanitizer_install_malloc_and_free_hooks) __sanitizer_install_malloc_and_free_hooks(noteMalloc, noteFree);
}

class AllocationWatch {
 public:
  AllocationWatch() {
    gLargestAllocation = 0;
    gWatchingAllocations = true;
  }
  ~AllocationWatch() { gWatchingAllocations = false; }
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // Ends the watch and gives the largest allocation seen.
  std::size_t largest() {
    gWatchingAllocations = false;
    return gLargestAllocation;
  }
};

}  // namespace fuzz
