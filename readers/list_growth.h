// The growth rule of the readers' small lists: +4 up to a capacity of 8,
// +16 up to 64, then by a quarter (0, 4, 8, 12, 28, 44, 60, 76, 95, ...).
#pragma once

#include <cstdint>

inline std::int32_t GrownCapacity(std::int32_t Capacity) {
    if (Capacity > 64) return Capacity + Capacity / 4;
    if (Capacity > 8) return Capacity + 16;
    return Capacity + 4;
}
