#pragma once

#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <sys/types.h>

#include <string>
#include <vector>

// What the snapshot store and the prepared-snapshot store share of their files.
namespace kelvane::reportsStore {

/// Records and the manifest: indented, sorted keys, ISO 8601 dates.
inline constexpr JsonEncoderOptions recordEncoding{.keyOrder = JsonKeyOrder::sorted,
                                                   .prettyPrinted = true,
                                                   .escapeSlashes = true,
                                                   .dateForm = JsonDateForm::iso8601};
/// Entry lists: as records, unindented.
inline constexpr JsonEncoderOptions entriesEncoding{.keyOrder = JsonKeyOrder::sorted,
                                                    .prettyPrinted = false,
                                                    .escapeSlashes = true,
                                                    .dateForm = JsonDateForm::iso8601};
inline constexpr JsonDecoderOptions decoding{.dateForm = JsonDateForm::iso8601};
inline constexpr mode_t fileMode = 0600;
inline constexpr mode_t folderMode = 0700;

/// `$XDG_DATA_HOME/Kelvane/ReportsStore` of the current user.
std::string defaultFolder();

/// Throws FileSystemError or JsonDecodingError.
std::vector<SnapshotFootprintEntry> readEntriesFile(const std::string& path);
/// The number of rows readEntriesFile would give, without making them. Throws as it does.
std::size_t countEntriesInFile(const std::string& path);
void writeEntriesFile(const std::string& path, const std::vector<SnapshotFootprintEntry>& entries);

} // namespace kelvane::reportsStore
