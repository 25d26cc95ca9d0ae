#pragma once

namespace kelvane {

/// How far one profile's size estimate has come. A profile without a state counts as ready.
enum class DevProfileReadinessState {
    /// Existing paths found; not measured yet.
    discovered,
    /// The sizing phase of a refresh is measuring it.
    sizing,
    /// The estimate is final: the only state that counts towards the reclaimable space.
    ready,
    /// A container tool is refining the measured estimate.
    refining,
    /// The refinement failed; the measured estimate stays, with a status line saying why.
    failedEstimate,
};

/// Whether the profile's folders have been measured: a final estimate, or one whose refinement
/// failed and kept the measured bytes. Such a size is shown wherever the profile's size is.
constexpr bool hasMeasuredSize(DevProfileReadinessState state) {
    return state == DevProfileReadinessState::ready ||
           state == DevProfileReadinessState::failedEstimate;
}

} // namespace kelvane
