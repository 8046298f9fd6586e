#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

void* AllocateLargeBlock() {
    // Mapped with room to align it to its own size, as huge pages need.
    const std::size_t room = 2 * kLargeBlockBytes;
    void* mapped = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargeBlockBytes - 1) & ~(std::uintptr_t(kLargeBlockBytes) - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::uintptr_t end = aligned + kLargeBlockBytes;
    if (start + room > end) ::munmap(reinterpret_cast<void*>(end), start + room - end);
    void* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, kLargeBlockBytes, MADV_HUGEPAGE);  // advice only: without it, small pages
    return block;
}

void FreeLargeBlock(void* Block) {
    if (Block) ::munmap(Block, kLargeBlockBytes);
}
