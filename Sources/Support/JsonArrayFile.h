#pragma once

#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/KelvaneError.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>

#include <cerrno>
#include <functional>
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
};

/// Reads a log store's file holding one JSON array of entries. A missing file is an empty log;
/// an unreadable one is reported through `log` as "<description> '<path>' cannot be read (…)"
/// or "… cannot be decoded (…)" and comes back empty and marked unreadable.
template <typename Entry>
LoadedJsonArrayFile<Entry> loadJsonArrayFile(const std::string& path, std::string_view description,
                                             const std::function<void(std::string_view)>& log,
                                             const JsonDecoderOptions& options = {}) {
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
        log(fmt::format("{} '{}' cannot be decoded ({}); starting with an empty log", description,
                        path, error.what()));
        return {{}, true};
    }
}

} // namespace kelvane
