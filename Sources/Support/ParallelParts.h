#pragma once

#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace kelvane {

/// Splits [0, count) into `parts` contiguous ranges and runs `work(part, first, end)` for each,
/// all at once: the first on the calling thread, which would only wait otherwise, and each other
/// on a thread of its own. Once all have ended, rethrows the first error any threw.
template <typename Work>
void runInParts(std::size_t count, std::size_t parts, const Work& work) {
    std::vector<std::exception_ptr> errors(parts);
    const auto runPart = [&](std::size_t part) {
        try {
            work(part, count * part / parts, count * (part + 1) / parts);
        } catch (...) {
            errors[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(parts);
        for (std::size_t part = 1; part < parts; ++part)
            threads.emplace_back(runPart, part);
        if (parts > 0)
            runPart(0);
    }
    for (const std::exception_ptr& error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

} // namespace kelvane
