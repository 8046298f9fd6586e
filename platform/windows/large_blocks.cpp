#include "platform/large_blocks.h"

#include <windows.h>

#include <new>

// Large pages need a privilege that users do not have: plain pages, taken
// from the system in one piece and zero-filled by it.
void* AllocateLargeBlock() {
    void* block = ::VirtualAlloc(nullptr, kLargeBlockBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block) throw std::bad_alloc();
    return block;
}

void FreeLargeBlock(void* Block) {
    if (Block) ::VirtualFree(Block, 0, MEM_RELEASE);
}
