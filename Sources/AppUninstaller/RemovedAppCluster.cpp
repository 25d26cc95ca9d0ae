/*
 * Groups the traces of applications that seem to be gone. A cluster starts from one seed with its
 * name and identifier, from which the constructor derives three sets of keys.
 * insertRemovedAppCluster compares a newcomer with the stored clusters through these sets, folds
 * the matching ones into it and appends the result, so one newcomer can join clusters that had
 * nothing in common before. The merge helpers keep names and seeds free of repeats.
 */
#include "AppUninstaller/RemovedAppCluster.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/NameKeys.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <unordered_map>

namespace kelvane {
namespace {

constexpr std::size_t longKeyLength = 8;

// Walks the smaller set and looks its keys up in the larger. An empty set intersects nothing, so
// two clusters without identifiers are not joined for lacking them.
bool intersects(const RemovedAppCluster::Keys& first, const RemovedAppCluster::Keys& second) {
    const auto& smaller = first.size() <= second.size() ? first : second;
    const auto& larger = first.size() <= second.size() ? second : first;
    return std::any_of(smaller.begin(), smaller.end(),
                       [&](const std::string& key) { return larger.contains(key); });
}

// Keys of the same kind match at any length. An alias against a suffix is weaker evidence, so that
// match needs a long key, and it is tried in both directions.
bool sharesKey(const RemovedAppCluster& existing, const RemovedAppCluster& added) {
    return intersects(existing.bundleIDs, added.bundleIDs) ||
           intersects(existing.aliasFingerprints, added.aliasFingerprints) ||
           intersects(existing.bundleSuffixes, added.bundleSuffixes) ||
           sharesLongKey(existing.aliasFingerprints, added.bundleSuffixes) ||
           sharesLongKey(added.aliasFingerprints, existing.bundleSuffixes);
}

// The removed cluster is the older one, so its names and seeds go in front. The set merges leave
// repeated keys behind in it, and they vanish with it.
void foldInto(RemovedAppCluster& merged, RemovedAppCluster removed) {
    merged.bundleIDs.merge(removed.bundleIDs);
    merged.aliasFingerprints.merge(removed.aliasFingerprints);
    merged.bundleSuffixes.merge(removed.bundleSuffixes);
    merged.displayNames = mergedDisplayNames(removed.displayNames, merged.displayNames);
    // With older seeds first, mergedSeeds keeps the older seed on equal confidence and only adds
    // the newer one's reason.
    removed.seeds.insert(removed.seeds.end(), merged.seeds.begin(), merged.seeds.end());
    merged.seeds = mergedSeeds(removed.seeds);
}

std::string blanksForSeparators(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    return std::string(unicode::trimmedWhitespaceAndNewlines(text));
}

} // namespace

RemovedAppCluster::RemovedAppCluster(const std::optional<std::string>& displayName,
                                     const std::optional<std::string>& bundleID,
                                     CandidateSeed seed) {
    if (const auto identifier = trimmedNonEmpty(bundleID)) {
        const std::string lowered = unicode::lowercased(*identifier);
        // An empty key is not stored, since it would match the empty key of an unrelated cluster
        // and join the two.
        if (std::string suffix = NameKeys::bundleSuffixKey(lowered); !suffix.empty())
            bundleSuffixes.insert(std::move(suffix));
        bundleIDs.insert(lowered);
    }
    if (displayName) {
        std::string name(unicode::trimmedWhitespaceAndNewlines(*displayName));
        if (std::string key = NameKeys::fingerprint(name); !key.empty())
            aliasFingerprints.insert(std::move(key));
        displayNames.push_back(std::move(name));
    }
    seeds.push_back(std::move(seed));
}

void insertRemovedAppCluster(RemovedAppCluster cluster, std::vector<RemovedAppCluster>& clusters) {
    std::vector<std::size_t> matches;
    // One pass is enough if the list was filled through this function: stored clusters then share
    // no key with one another, and folding only unites key sets, so a cluster that does not match
    // the newcomer cannot match the result.
    for (std::size_t position = 0; position < clusters.size(); ++position) {
        if (sharesKey(clusters[position], cluster))
            matches.push_back(position);
    }
    // Goes from the back so that erasing leaves the smaller positions valid: with matches 1 and 4,
    // erasing 1 first would shift 4 to 3. It also folds the earliest cluster last, which puts its
    // names and seeds in front.
    for (auto position = matches.rbegin(); position != matches.rend(); ++position) {
        const auto removed = clusters.begin() + static_cast<std::ptrdiff_t>(*position);
        RemovedAppCluster taken = std::move(*removed);
        clusters.erase(removed);
        foldInto(cluster, std::move(taken));
    }
    clusters.push_back(std::move(cluster));
}

bool sharesLongKey(const RemovedAppCluster::Keys& first, const RemovedAppCluster::Keys& second) {
    return std::any_of(first.begin(), first.end(), [&](const std::string& key) {
        return second.contains(key) && NameKeys::keyLength(key) >= longKeyLength;
    });
}

std::vector<std::string> mergedDisplayNames(const std::vector<std::string>& first,
                                            const std::vector<std::string>& second) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto* list : {&first, &second}) {
        for (const std::string& name : *list) {
            const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(name);
            // The first spelling wins: "Notes" followed by " notes " leaves only "Notes".
            if (!trimmed.empty() && seen.insert(unicode::lowercased(trimmed)).second)
                names.emplace_back(trimmed);
        }
    }
    return names;
}

std::vector<CandidateSeed> mergedSeeds(const std::vector<CandidateSeed>& seeds) {
    std::vector<CandidateSeed> merged;
    std::unordered_map<std::string, std::size_t> positionByPath;
    for (CandidateSeed seed : seeds) {
        seed.path = standardizedFilePath(seed.path);
        // The map holds positions in merged, not pointers, because push_back may move the
        // elements. The key is copied here, before the seed is moved away.
        const auto [found, isNew] = positionByPath.try_emplace(seed.path, merged.size());
        if (isNew) {
            merged.push_back(std::move(seed));
            continue;
        }
        CandidateSeed& stored = merged[found->second];
        // A stored seed of 0.68 gives way entirely to one of 0.95, reason included; at equal or
        // lower confidence only the reason is added. The substring test keeps reasons from piling
        // up when seeds already merged pass through again.
        if (stored.confidence < seed.confidence)
            stored = std::move(seed);
        else if (stored.matchReason.find(seed.matchReason) == std::string::npos)
            stored.matchReason += " | " + seed.matchReason;
    }
    return merged;
}

std::optional<std::string> removedAppNameCandidate(std::string_view name,
                                                   const std::optional<std::string>& bundleID) {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(name);
    if (trimmed.empty())
        return std::nullopt;
    if (!bundleID)
        return blanksForSeparators(std::string(trimmed));
    // An identifier whose last piece is "my_tool-beta" gives "my tool beta"; one without pieces is
    // used whole. The name itself then only decides, by being blank, whether there is a result.
    const std::vector<std::string> pieces = NameKeys::pieceList(*bundleID);
    return blanksForSeparators(pieces.empty() ? *bundleID : pieces.back());
}

} // namespace kelvane
