#pragma once

#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// What a record file says of the large file it belongs with (a session's node file, a
/// snapshot's entries), so that a reader can tell the pair apart from a record and a large file
/// of two different saves: the size and a SHA-256 of the first and last 64 KiB (of the whole
/// file when it is smaller). JSON: {"byteCount":1234,"fingerprint":"<64 hex digits>"}.
struct FileStamp {
    std::int64_t byteCount = 0;
    std::string fingerprint;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"byteCount", &FileStamp::byteCount},
            Field{"fingerprint", &FileStamp::fingerprint},
        };
    }

    static constexpr std::size_t edgeByteCount = 64 * 1024;

    /// The stamp of the file at `path`; none when nothing is there. Throws FileSystemError when
    /// it cannot be read.
    static std::optional<FileStamp> ofFile(const std::string& path);
    /// As ofFile, with none also when the file cannot be read: it then matches no stamp.
    static std::optional<FileStamp> ofFileIfReadable(const std::string& path);
};

} // namespace kelvane
