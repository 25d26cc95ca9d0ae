#pragma once

#include "DomainModels/AggregatedBucket.h"
#include "DomainModels/AggregatedItem.h"
#include "DomainModels/ScanStats.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <string>
#include <vector>

namespace kelvane {

/// One finished scan with its aggregate lists. Its `id` is its identity, but equality is
/// structural: stores rely on it to tell whether an updated session differs from the stored one.
struct ScanSession {
    UUID id;
    std::string rootPath;
    Date startedAt;
    Date finishedAt;
    ScanStats stats;
    std::vector<AggregatedItem> topCategories;
    std::vector<AggregatedItem> topExtensions;
    std::vector<AggregatedItem> topFolders;
    std::vector<AggregatedItem> topOwners;
    std::vector<AggregatedBucket> histogramBuckets;

    friend bool operator==(const ScanSession&, const ScanSession&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &ScanSession::id},
            Field{"rootPath", &ScanSession::rootPath},
            Field{"startedAt", &ScanSession::startedAt},
            Field{"finishedAt", &ScanSession::finishedAt},
            Field{"stats", &ScanSession::stats},
            Field{"topCategories", &ScanSession::topCategories},
            Field{"topExtensions", &ScanSession::topExtensions},
            Field{"topFolders", &ScanSession::topFolders},
            Field{"topOwners", &ScanSession::topOwners},
            Field{"histogramBuckets", &ScanSession::histogramBuckets},
        };
    }
};

} // namespace kelvane
