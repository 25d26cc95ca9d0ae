#pragma once

#include <chrono>
#include <thread>

namespace kelvane::testing {

/// Asks `done` every millisecond until it holds; false once `timeout` has passed without it.
template <typename Condition>
bool eventually(Condition done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace kelvane::testing
