#pragma once

#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "Support/Date.h"
#include "Support/KelvaneError.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane::duplicateindex {

/// The metadata reader could not describe a path: `lstat` failed, or the entry is not a regular
/// file (symbolic links are examined themselves, never followed).
class DuplicateIndexMetadataError : public KelvaneError {
public:
    enum class Kind { statFailed, notRegularFile };

    static DuplicateIndexMetadataError statFailed(std::string path, int code);
    static DuplicateIndexMetadataError notRegularFile(std::string path);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    /// The errno of a failed `lstat`; 0 for notRegularFile.
    int code() const { return code_; }
    std::string typeName() const override { return "DuplicateIndexMetadataError"; }

private:
    DuplicateIndexMetadataError(Kind kind, std::string path, int code,
                                const std::string& description);

    Kind kind_;
    std::string path_;
    int code_;
};

/// What the index knows about one regular file.
struct DuplicateFileMetadata {
    std::string path;
    std::string name;
    std::int64_t sizeInBytes = 0;
    std::optional<std::int64_t> allocatedSizeInBytes;
    /// The modification time to the nanosecond (`st_mtim`), since 1970.
    std::optional<std::int64_t> modifiedAtNanoseconds;
    std::optional<DuplicateFileIdentitySnapshot> fileIdentity;
    std::optional<std::string> volumeIdentifier;
    std::uint64_t hardLinkCount = 0;

    /// Standardises the path; a negative allocated size is stored as 0.
    static DuplicateFileMetadata make(std::string_view path, std::string name,
                                      std::int64_t sizeInBytes,
                                      std::optional<std::int64_t> allocatedSizeInBytes,
                                      std::optional<std::int64_t> modifiedAtNanoseconds,
                                      std::optional<DuplicateFileIdentitySnapshot> fileIdentity,
                                      std::optional<std::string> volumeIdentifier,
                                      std::uint64_t hardLinkCount);

    /// One `lstat` of the standardised path. Throws DuplicateIndexMetadataError.
    static DuplicateFileMetadata read(std::string_view path);

    /// Seconds since 1970 × 10⁹, rounded half away from zero; none for none, and for a date
    /// whose nanoseconds do not fit 64 bits.
    static std::optional<std::int64_t> nanosecondsSince1970(std::optional<Date> date);

    /// "dev:" and the device number in decimal.
    static std::string makeVolumeIdentifier(std::uint64_t device);

    friend bool operator==(const DuplicateFileMetadata&, const DuplicateFileMetadata&) = default;
};

} // namespace kelvane::duplicateindex
