#pragma once

#include "AppUninstaller/CandidateSeed.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The evidence of one presumed removed application, gathered from Library entries named after
/// it. Born from one seed; grows only by merging with clusters that share an identity key (an
/// identifier, an alias fingerprint or a bundle suffix).
struct RemovedAppCluster {
    using Keys = std::unordered_set<std::string>;

    /// Trimmed, lower-cased.
    Keys bundleIDs;
    /// Trimmed, in the order found.
    std::vector<std::string> displayNames;
    /// Never empty strings.
    Keys aliasFingerprints;
    /// Never empty strings.
    Keys bundleSuffixes;
    std::vector<CandidateSeed> seeds;

    RemovedAppCluster(const std::optional<std::string>& displayName,
                      const std::optional<std::string>& bundleID, CandidateSeed seed);
};

/// Merges `cluster` with every cluster of `clusters` that shares a key with it (an alias
/// fingerprint and a bundle suffix count when both are the same long key) and appends the
/// result; the earliest merged cluster's names come first.
void insertRemovedAppCluster(RemovedAppCluster cluster, std::vector<RemovedAppCluster>& clusters);

/// Whether a key of at least 8 characters is in both sets.
bool sharesLongKey(const RemovedAppCluster::Keys& first, const RemovedAppCluster::Keys& second);

/// Trimmed names of both lists in order, empty ones and later case-insensitive repeats dropped.
std::vector<std::string> mergedDisplayNames(const std::vector<std::string>& first,
                                            const std::vector<std::string>& second);

/// One seed per standardised path: a more confident seed replaces the stored one; otherwise a
/// reason not yet part of the stored reason is appended after " | ".
std::vector<CandidateSeed> mergedSeeds(const std::vector<CandidateSeed>& seeds);

/// The readable name a matcher gives a cluster: the identifier's last piece when there is an
/// identifier, else the name, with "_" and "-" as blanks; none for a blank name.
std::optional<std::string> removedAppNameCandidate(std::string_view name,
                                                   const std::optional<std::string>& bundleID);

} // namespace kelvane
