#pragma once

#include "Support/Date.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The keyed record tables both uninstaller caches keep: one record per key, the key being the
// record's own path field as it stood when the record came in.
namespace kelvane {

template <typename Record>
using RecordsByKey = std::map<std::string, Record>;

/// A table of `records` in which the first record of a repeated key wins.
template <typename Record>
RecordsByKey<Record> recordsByFirstKey(const std::vector<Record>& records) {
    RecordsByKey<Record> table;
    for (const Record& record : records)
        table.try_emplace(record.key(), record);
    return table;
}

/// Each record replaces the one under its key, so a later record of a repeated key wins.
template <typename Record>
void upsertRecords(RecordsByKey<Record>& table, const std::vector<Record>& records) {
    for (const Record& record : records)
        table.insert_or_assign(record.key(), record);
}

/// Removes the records older than `cutoff` that `isKept` does not keep; true when any went.
template <typename Record, typename Keep>
bool removeRecordsOlderThan(RecordsByKey<Record>& table, Date cutoff, Keep isKept) {
    return std::erase_if(table, [&](const auto& entry) {
               return entry.second.updatedAt < cutoff && !isKept(entry.first);
           }) > 0;
}

/// The records in the system's ascending order of their keys, as the store files hold them.
template <typename Record>
std::vector<Record> recordsInKeyOrder(const RecordsByKey<Record>& table) {
    std::vector<Record> records;
    records.reserve(table.size());
    for (const auto& entry : table)
        records.push_back(entry.second);
    std::stable_sort(records.begin(), records.end(), [](const Record& lhs, const Record& rhs) {
        return unicode::compareCanonical(lhs.key(), rhs.key()) < 0;
    });
    return records;
}

} // namespace kelvane
