// Large blocks of memory taken from the system directly, in huge pages where
// the system offers them: filling a large block then costs far fewer page
// faults than filling small pages.
#pragma once

#include <cstddef>

// The size that large blocks come in (one huge page).
inline constexpr std::size_t kLargeBlockBytes = std::size_t(2) << 20;

// A block of kLargeBlockBytes bytes, zero-filled. Throws std::bad_alloc.
void* AllocateLargeBlock();
void FreeLargeBlock(void* Block);
