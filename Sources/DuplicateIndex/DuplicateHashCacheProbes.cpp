/*
 * Turns the compact probes of a batch back into whole cache keys, joining each probe's own fields
 * with the scope and version texts that the batch holds once.
 */
#include "DuplicateIndex/DuplicateHashCacheProbes.h"

#include <utility>

namespace kelvane::duplicateindex {

DuplicateCacheKeyConfidence DuplicateHashCacheProbes::Probe::confidence() const {
    return DuplicateHashCacheKey::deriveConfidence(hasIdentity, hasVolume);
}

DuplicateHashCacheProbes::DuplicateHashCacheProbes(DuplicateHashScope scope,
                                                   DuplicateHashAlgorithmVersion algorithm,
                                                   DuplicatePolicyVersion policy)
    : scope_(scope), algorithm_(std::move(algorithm)), policy_(std::move(policy)) {}

DuplicateHashCacheKey DuplicateHashCacheProbes::key(std::size_t index) const {
    // The index is not checked; it must be below size().
    const Probe& probe = probes_[index];
    DuplicateHashCacheKey key;
    key.scope = scope_;
    // The spelled-out return type hands the volume text over by reference, so it is copied once,
    // into the key.
    assignFileFields(key, probe, probe.path, [this](std::uint16_t volume) -> const std::string& {
        return volumeText(volume);
    });
    key.hashAlgorithmVersion = algorithm_;
    key.policyVersion = policy_;
    // A new key starts as pathMetadataOnly, and confidence counts in key equality and hashing, so
    // it must be set here.
    key.confidence = probe.confidence();
    return key;
}

std::vector<DuplicateHashCacheRequest> DuplicateHashCacheProbes::requests() const {
    std::vector<DuplicateHashCacheRequest> requests;
    requests.reserve(probes_.size());
    for (std::size_t index = 0; index < probes_.size(); ++index)
        requests.push_back({key(index)});
    return requests;
}

} // namespace kelvane::duplicateindex
