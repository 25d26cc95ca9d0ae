#include "DuplicateIndex/DuplicateHashCacheProbes.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelvane::duplicateindex {

DuplicateCacheKeyConfidence DuplicateHashCacheProbes::Probe::confidence() const {
    if (!hasIdentity)
        return DuplicateCacheKeyConfidence::pathMetadataOnly;
    return hasVolume ? DuplicateCacheKeyConfidence::fileIdentityAndVolume
                     : DuplicateCacheKeyConfidence::fileIdentityOnly;
}

DuplicateHashCacheProbes::DuplicateHashCacheProbes(DuplicateHashScope scope,
                                                   DuplicateHashAlgorithmVersion algorithm,
                                                   DuplicatePolicyVersion policy)
    : scope_(scope), algorithm_(std::move(algorithm)), policy_(std::move(policy)) {}

std::uint16_t DuplicateHashCacheProbes::volumeNumber(std::string_view text) {
    const auto found = std::find(volumes_.begin(), volumes_.end(), text);
    if (found != volumes_.end())
        return static_cast<std::uint16_t>(found - volumes_.begin());
    if (volumes_.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("too many distinct volumes in one hash cache lookup");
    volumes_.emplace_back(text);
    return static_cast<std::uint16_t>(volumes_.size() - 1);
}

DuplicateHashCacheKey DuplicateHashCacheProbes::key(std::size_t index) const {
    const Probe& probe = probes_[index];
    DuplicateHashCacheKey key;
    key.scope = scope_;
    key.path = probe.path;
    key.sizeInBytes = probe.sizeInBytes;
    if (probe.hasModifiedAt)
        key.modifiedAtNanoseconds = probe.modifiedAtNanoseconds;
    if (probe.hasIdentity)
        key.fileIdentity = DuplicateFileIdentitySnapshot{probe.device, probe.inode};
    if (probe.hasVolume)
        key.volumeIdentifier = volumes_[probe.volume];
    key.hashAlgorithmVersion = algorithm_;
    key.policyVersion = policy_;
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
