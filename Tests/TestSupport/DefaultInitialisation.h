#pragma once

#include <array>
#include <new>

namespace kelvane::testing {

/// A copy of a `T` default-initialised (as `T value;` is) in storage full of garbage bytes. A
/// scalar field without a default would keep the garbage, so comparing the result with `T{}`
/// (which zeroes such fields) shows whether every field has one.
template <typename T>
T defaultInitialisedOverGarbage() {
    alignas(T) std::array<unsigned char, sizeof(T)> storage;
    storage.fill(0xA5);
    T* value = ::new (storage.data()) T;
    T copy = *value;
    value->~T();
    return copy;
}

} // namespace kelvane::testing
