#pragma once

#include <string>

namespace kelvane {

/// One long operation that is running, as the titlebar strip lists it; identified by `id`.
struct ActiveOperationStatus {
    std::string id;
    std::string title;
    std::string detail;
    bool isCancellable = false;

    friend bool operator==(const ActiveOperationStatus&, const ActiveOperationStatus&) = default;
};

} // namespace kelvane
