#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace kelvane {

/// A store's save that did not reach its file. The store kept its previous file and holds the
/// change in memory; its next successful save writes everything it holds.
struct SaveFailure {
    /// What went wrong, in the system's words, for logs.
    std::string reason;
    /// The error itself, worded where it is shown; none for a failure no error tells.
    std::exception_ptr error{};

    /// Two failures that say the same are one.
    friend bool operator==(const SaveFailure& lhs, const SaveFailure& rhs) {
        return lhs.reason == rhs.reason;
    }
};

/// What a store's save answers: none when its file holds everything the store does.
using SaveOutcome = std::optional<SaveFailure>;

/// Told the outcome of every save of a store, on the thread that saved, with no lock of the
/// store held.
using SaveListener = std::function<void(const SaveOutcome&)>;

} // namespace kelvane
