#pragma once

#include <chrono>

namespace kelvane {

/// The seconds the steady clock has gone on since `start`.
inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace kelvane
