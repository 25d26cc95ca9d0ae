#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kelvane {

/// A store's save that did not reach its file. The store kept its previous file and holds the
/// change in memory; its next successful save writes everything it holds.
struct SaveFailure {
    /// What went wrong, in words a user may be shown.
    std::string reason;

    friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

/// What a store's save answers: none when its file holds everything the store does.
using SaveOutcome = std::optional<SaveFailure>;

/// Told the outcome of every save of a store, on the thread that saved, with no lock of the
/// store held.
using SaveListener = std::function<void(const SaveOutcome&)>;

} // namespace kelvane
