#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What a mode's flow is doing and whether its preview is current.
struct DuplicateReviewApplyFlow {
    bool isScanRunning = false;
    bool isPreviewRunning = false;
    bool isApplyRunning = false;
    bool isMoveToTrashReady = false;
};

/// What the selection sections of both modes show alike: the selection figures, and which of
/// Preview Removal and Move to Trash may be pressed.
struct DuplicateReviewSelectionSection {
    std::vector<DuplicateReviewLabel> metrics;
    bool isPreviewEnabled = false;
    bool isMoveEnabled = false;
    bool showsSpinner = false;

    /// Preview while something is selected and the mode's scan, preview and removal all rest;
    /// Move once the preview is current; the spinner while a preview or a removal runs.
    void setButtons(bool hasSelection, const DuplicateReviewApplyFlow& flow);
    /// Adds a figure titled with the text of `key`.
    void addMetric(std::string id, const char* key, const char* english, std::string value,
                   SystemColor tint, LocalizationLookup& lookup);
    /// The figures both modes show: the groups with a selection, and the selection's logical
    /// bytes.
    void addSelectedGroupsMetric(std::int64_t groups, LocalizationLookup& lookup);
    void addSelectedLogicalMetric(std::int64_t bytes, LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewSelectionSection&,
                           const DuplicateReviewSelectionSection&) = default;
};

} // namespace kelvane
