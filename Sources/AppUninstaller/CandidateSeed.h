#pragma once

#include "AppUninstaller/UninstallCandidateCategory.h"

#include <string>
#include <unordered_map>

namespace kelvane {

/// One path proposed as a leftover of an application, before it is evaluated.
struct CandidateSeed {
    /// Absolute; standardised once merged.
    std::string path;
    UninstallCandidateCategory category = UninstallCandidateCategory::appBundle;
    double confidence = 0;
    /// Several reasons for one path are joined with " | ".
    std::string matchReason;

    friend bool operator==(const CandidateSeed&, const CandidateSeed&) = default;
};

/// Seeds by standardised path, compared as bytes.
using CandidateSeedsByPath = std::unordered_map<std::string, CandidateSeed>;

/// Keeps one seed per standardised path: a seed with a higher confidence replaces the stored one
/// completely; otherwise a different reason is appended to the stored one. A seed whose path
/// standardises to nothing is dropped.
void mergeSeed(CandidateSeed seed, CandidateSeedsByPath& seeds);

} // namespace kelvane
