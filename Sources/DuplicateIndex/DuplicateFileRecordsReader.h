#pragma once

#include "DuplicateIndex/DuplicateFileRecord.h"

#include <string>
#include <vector>

namespace kelvane::duplicateindex {

/// Decodes a session's records artifact (a JSON array of DuplicateFileRecord) with simdjson, many
/// times faster than `decodeJson<std::vector<DuplicateFileRecord>>` for the store's first use,
/// which reads the previous scans' records. Same records and same rules: required members
/// present and not null, optional ones missing or null, unknown ones ignored, the last of a
/// repeated member counts. It only gives up the generic parse's check of values it never reads
/// (an unknown member, or an earlier copy of a repeated one). `text` gets simdjson's padding as
/// spare capacity. Throws JsonDecodingError.
std::vector<DuplicateFileRecord> readDuplicateFileRecords(std::string& text);

/// readDuplicateFileRecords of the file's content, read with the padding in place. Also throws
/// FileSystemError when the file cannot be read.
std::vector<DuplicateFileRecord> readDuplicateFileRecordsFile(const std::string& path);

/// How many records a records artifact holds, and how many of them carry an allocated size.
struct DuplicateFileRecordsCount {
    std::size_t records = 0;
    std::size_t physicalHints = 0;
};

/// Decodes the file as readDuplicateFileRecordsFile does, with the same failures, but keeps no
/// record: it tells whether the artifact is readable without holding its records.
DuplicateFileRecordsCount countDuplicateFileRecordsFile(const std::string& path);

} // namespace kelvane::duplicateindex
