#pragma once

#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/FewTexts.h"
#include "Support/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::duplicateindex {

/// A batch of hash-cache lookups that refer to their texts instead of holding them: a rescan
/// looks up every candidate file, and a key of its own per file would copy its path and three
/// texts. All probes of a batch share the scope and the two version texts; the volumes they name
/// are the batch's few distinct ones. Each probe stands for the key `key(index)` gives.
class DuplicateHashCacheProbes {
public:
    struct Probe {
        /// Standardised and absolute; the caller keeps the text alive while the batch is used.
        std::string_view path;
        /// The shared text `path` is all of, if any, kept alive as `path` is: an entry the probe
        /// hits then holds it instead of a copy of its own.
        const SharedText* sharedPath = nullptr;
        /// std::hash of `path`, made where the probe was, so that a lookup need not hash it.
        std::size_t pathHash = 0;
        std::int64_t sizeInBytes = 0;
        std::int64_t modifiedAtNanoseconds = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        /// A number of `volumeText`, when `hasVolume`.
        std::uint16_t volume = 0;
        bool hasModifiedAt = false;
        bool hasIdentity = false;
        bool hasVolume = false;

        DuplicateCacheKeyConfidence confidence() const;
    };

    DuplicateHashCacheProbes(DuplicateHashScope scope, DuplicateHashAlgorithmVersion algorithm,
                             DuplicatePolicyVersion policy);

    DuplicateHashScope scope() const { return scope_; }
    const std::string& algorithm() const { return algorithm_.rawValue; }
    const std::string& policy() const { return policy_.rawValue; }
    const std::string& volumeText(std::uint16_t volume) const { return volumes_[volume]; }
    std::size_t volumeCount() const { return volumes_.size(); }
    /// The number of `text` among the batch's volumes, given it now when it is new. Throws
    /// std::length_error once the numbers run out.
    std::uint16_t volumeNumber(std::string_view text) { return volumes_.intern(text); }

    std::vector<Probe>& probes() { return probes_; }
    const std::vector<Probe>& probes() const { return probes_; }
    std::size_t size() const { return probes_.size(); }
    const Probe& operator[](std::size_t index) const { return probes_[index]; }

    /// The key the probe at `index` stands for.
    DuplicateHashCacheKey key(std::size_t index) const;
    /// One request per probe, in order: for stores that look up only whole keys.
    std::vector<DuplicateHashCacheRequest> requests() const;

private:
    DuplicateHashScope scope_;
    DuplicateHashAlgorithmVersion algorithm_;
    DuplicatePolicyVersion policy_;
    FewTexts volumes_;
    std::vector<Probe> probes_;
};

} // namespace kelvane::duplicateindex
