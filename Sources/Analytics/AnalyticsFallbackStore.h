#pragma once

#include "Analytics/AnalyticsRecords.h"
#include "Support/SaveFailure.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class Settings;

/// The local log of tracked events: one data value in Settings holding a JSON array of
/// `AnalyticsRecord`s, oldest first, dates as ISO 8601 text in whole seconds (so a record read
/// back has lost the fraction of its second). Main thread only.
///
///   [{"event":"app_opened","occurredAt":"2026-01-02T03:04:05Z",
///     "properties":{"build_configuration":"release","platform":"linux"}}]
class AnalyticsFallbackStore {
public:
    static constexpr std::string_view defaultStorageKey = "kelvane.analytics.fallbackEvents.v1";

    explicit AnalyticsFallbackStore(std::shared_ptr<Settings> defaults,
                                    std::string storageKey = std::string(defaultStorageKey));

    /// The stored records; none stored gives none. A value that cannot be read is removed (it
    /// holds nothing but event names and tokens) and gives none.
    std::vector<AnalyticsRecord> load() const;
    /// Answers why the records did not reach the settings file: a list that cannot be encoded
    /// leaves the stored value as it was; a file that cannot be written keeps its previous
    /// content while the settings hold the list in memory until a later change is written.
    SaveOutcome save(const std::vector<AnalyticsRecord>& records) const;
    /// Adds `record` at the end and keeps the newest `limit`; answers as `save`.
    SaveOutcome append(const AnalyticsRecord& record, std::int64_t limit) const;
    /// Answers as `save`.
    SaveOutcome clear() const;

    const std::string& storageKey() const { return storageKey_; }

private:
    /// The stored value last decoded and its records: every tracked event and every look at the
    /// diagnostics reads the log, which would otherwise be decoded again each time.
    struct Decoded {
        std::string bytes;
        std::vector<AnalyticsRecord> records;
    };

    std::shared_ptr<Settings> defaults_;
    std::string storageKey_;
    mutable std::optional<Decoded> lastDecoded_;
};

} // namespace kelvane
