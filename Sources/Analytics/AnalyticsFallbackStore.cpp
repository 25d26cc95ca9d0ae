/*
 * Keeps the event log as one JSON value in the settings. An append loads the whole list, adds to
 * it, trims it and saves it back, so its cost grows with the log. Saving does not touch the
 * decoded copy; the next load notices that the bytes differ and decodes again.
 */
#include "Analytics/AnalyticsFallbackStore.h"

#include "Support/Settings.h"
#include "Support/StoreFiles.h"

namespace kelvane {

AnalyticsFallbackStore::AnalyticsFallbackStore(std::shared_ptr<Settings> defaults,
                                               std::string storageKey)
    : defaults_(std::move(defaults)), storageKey_(std::move(storageKey)) {}

std::vector<AnalyticsRecord> AnalyticsFallbackStore::load() const {
    auto data = defaults_->dataForKey(storageKey_);
    if (!data)
        return {};
    // Comparing the bytes keeps the cached records right even when the settings value was changed
    // outside this object.
    if (lastDecoded_ && lastDecoded_->bytes == *data)
        return lastDecoded_->records;
    try {
        auto records = decodeJson<std::vector<AnalyticsRecord>>(
            *data, JsonDecoderOptions{.dateForm = JsonDateForm::iso8601});
        lastDecoded_ = Decoded{std::move(*data), records};
        return records;
    } catch (const JsonDecodingError&) {
        defaults_->remove(storageKey_);
        return {};
    }
}

SaveOutcome AnalyticsFallbackStore::save(const std::vector<AnalyticsRecord>& records) const {
    std::string encoded;
    try {
        encoded = encodeJson(records, JsonEncoderOptions{.dateForm = JsonDateForm::iso8601});
    } catch (const JsonEncodingError& error) {
        return SaveFailure{failureDescription(error), std::current_exception()};
    }
    defaults_->setData(storageKey_, std::move(encoded));
    return defaults_->latestSaveFailure();
}

SaveOutcome AnalyticsFallbackStore::append(const AnalyticsRecord& record,
                                           std::int64_t limit) const {
    std::vector<AnalyticsRecord> records = load();
    records.push_back(record);
    // A negative limit counts as 0 and empties the log. With 201 records and a limit of 200, 201 -
    // 200 = 1 record is erased from the front, where the oldest is.
    const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    if (records.size() > keep)
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(records.size() - keep));
    return save(records);
}

SaveOutcome AnalyticsFallbackStore::clear() const {
    defaults_->remove(storageKey_);
    return defaults_->latestSaveFailure();
}

} // namespace kelvane
