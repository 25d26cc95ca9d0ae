#pragma once

#include "DevProfiles/DevProfileID.h"
#include "DevProfiles/DevProfileLocalizedCopy.h"

namespace kelvane {

/// The built-in explanation of a profile: each text by its key and English default.
struct DevProfileExplanation {
    DevProfileLocalizedCopy summary;
    DevProfileLocalizedCopy whatIsIt;
    DevProfileLocalizedCopy whyFlagged;
    DevProfileLocalizedCopy ifRemoved;
    /// Begins with "Yes." when the tool recreates everything by itself.
    DevProfileLocalizedCopy recreatedLater;
    DevProfileLocalizedCopy recommendation;

    friend bool operator==(const DevProfileExplanation&, const DevProfileExplanation&) = default;
};

/// Built afresh on every call.
DevProfileExplanation explanation(DevProfileID id);

/// The explanation the JavaScript package caches share: their own summary and recommendation
/// around four common texts.
DevProfileExplanation javaScriptPackageExplanation(DevProfileLocalizedCopy summary,
                                                   DevProfileLocalizedCopy recommendation);

} // namespace kelvane
