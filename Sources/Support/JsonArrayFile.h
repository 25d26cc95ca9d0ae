#pragma once

#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/KelvaneError.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// What a log store found in its file at start.
template <typename Entry>
struct LoadedJsonArrayFile {
    std::vector<Entry> entries;
    /// The file exists but could not be read or decoded: the store starts empty and sets the
    /// file aside before it writes, never overwriting it.
    bool isUnreadable = false;
    /// The file ended in a torn entry, left by a process killed while it appended, which was
    /// dropped; the entries before it were read.
    bool endedTorn = false;
};

/// The text of an array of pretty-printed entries (each one ending in a line "}", with nothing
/// of it at the start of a later line but its own nested members, which are indented) cut after
/// its last whole entry and closed; none when no whole entry precedes the tear.
inline std::optional<std::string> arrayWithoutTornLastEntry(std::string_view text) {
    const std::size_t lastEnd = text.rfind("\n}");
    if (lastEnd == std::string_view::npos)
        return std::nullopt;
    std::string closed(text.substr(0, lastEnd + 2));
    closed += "\n]";
    return closed;
}

/// Reads a log store's file holding one JSON array of entries. A missing file is an empty log;
/// an unreadable one is reported through `log` as "<description> '<path>' cannot be read (…)"
/// or "… cannot be decoded (…)" and comes back empty and marked unreadable. With
/// `acceptTornLastEntry`, a file of pretty-printed entries that does not decode as it is but
/// does without its last, torn, entry gives the entries before it, marked endedTorn.
template <typename Entry>
LoadedJsonArrayFile<Entry> loadJsonArrayFile(const std::string& path, std::string_view description,
                                             const std::function<void(std::string_view)>& log,
                                             const JsonDecoderOptions& options = {},
                                             bool acceptTornLastEntry = false) {
    std::string contents;
    try {
        contents = readWholeFile(path);
    } catch (const FileSystemError& error) {
        if (error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR)
            return {};
        log(fmt::format("{} '{}' cannot be read ({}); starting with an empty log", description,
                        path, systemMessage(error.errorNumber())));
        return {{}, true};
    }
    try {
        return {decodeJson<std::vector<Entry>>(contents, options), false};
    } catch (const KelvaneError& error) {
        if (acceptTornLastEntry) {
            if (const std::optional<std::string> whole = arrayWithoutTornLastEntry(contents)) {
                try {
                    LoadedJsonArrayFile<Entry> loaded{
                        decodeJson<std::vector<Entry>>(*whole, options), false, true};
                    log(fmt::format("{} '{}' ended in a torn entry, which was dropped", description,
                                    path));
                    return loaded;
                } catch (const KelvaneError&) {
                }
            }
        }
        log(fmt::format("{} '{}' cannot be decoded ({}); starting with an empty log", description,
                        path, error.what()));
        return {{}, true};
    }
}

} // namespace kelvane
