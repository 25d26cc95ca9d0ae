/*
 * Gathers seeds into a map keyed by standardised path, so that two spellings of one path meet in a
 * single entry.
 */
#include "AppUninstaller/CandidateSeed.h"

#include "Support/Paths.h"

namespace kelvane {

void mergeSeed(CandidateSeed seed, CandidateSeedsByPath& seeds) {
    if (seed.path.empty())
        return;
    std::string key = standardizedFilePath(seed.path);
    if (key.empty())
        return;
    seed.path = key;
    const auto found = seeds.find(key);
    if (found == seeds.end()) {
        seeds.emplace(std::move(key), std::move(seed));
        return;
    }
    CandidateSeed& stored = found->second;
    // On equal confidence the stored seed keeps its category and confidence, and only its reason
    // can grow.
    if (stored.confidence < seed.confidence) {
        stored = std::move(seed);
    } else if (stored.matchReason != seed.matchReason) {
        stored.matchReason += " | " + seed.matchReason;
    }
}

} // namespace kelvane
