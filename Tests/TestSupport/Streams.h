#pragma once

#include <exception>
#include <vector>

namespace kelvane::testing {

/// Reads `stream` to its end into `events`; an error it ends with goes to `error`.
template <typename Stream, typename Event>
void readWholeStream(Stream& stream, std::vector<Event>& events, std::exception_ptr& error) {
    try {
        while (auto event = stream.next())
            events.push_back(std::move(*event));
    } catch (...) {
        error = std::current_exception();
    }
}

} // namespace kelvane::testing
