/*
 * Describes one regular file from a single `lstat`, and builds the errors for paths that cannot be
 * described. `read` standardises the path, derives the numbers from the stat result and passes
 * them to `make`, where the path form and the allocated size are normalised.
 * `nanosecondsSince1970` reaches the same unit of time from a Date, through floating point. No
 * state is kept between calls.
 */
#include "DuplicateIndex/DuplicateFileMetadata.h"

#include "Support/Paths.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kelvane::duplicateindex {

DuplicateIndexMetadataError::DuplicateIndexMetadataError(Kind kind, std::string path, int code,
                                                         const std::string& description)
    : KelvaneError(description), kind_(kind), path_(std::move(path)), code_(code) {}

DuplicateIndexMetadataError DuplicateIndexMetadataError::statFailed(std::string path, int code) {
    // Built before `path` is moved from in the return; the other way round the message could lose
    // the path.
    const std::string description =
        "Unable to stat duplicate metadata for " + path + ": " + std::strerror(code);
    return {Kind::statFailed, std::move(path), code, description};
}

DuplicateIndexMetadataError DuplicateIndexMetadataError::notRegularFile(std::string path) {
    const std::string description = "Path is not a regular file for duplicate metadata: " + path;
    return {Kind::notRegularFile, std::move(path), 0, description};
}

DuplicateFileMetadata
DuplicateFileMetadata::make(std::string_view path, std::string name, std::int64_t sizeInBytes,
                            std::optional<std::int64_t> allocatedSizeInBytes,
                            std::optional<std::int64_t> modifiedAtNanoseconds,
                            std::optional<DuplicateFileIdentitySnapshot> fileIdentity,
                            std::optional<std::string> volumeIdentifier,
                            std::uint64_t hardLinkCount) {
    if (allocatedSizeInBytes && *allocatedSizeInBytes < 0)
        allocatedSizeInBytes = 0;
    // Filled by position, so the order must stay that of the struct's declaration: the two
    // optional 64-bit numbers would swap without a compile error.
    return {standardizedFilePath(path),  std::move(name),       sizeInBytes,
            allocatedSizeInBytes,        modifiedAtNanoseconds, fileIdentity,
            std::move(volumeIdentifier), hardLinkCount};
}

DuplicateFileMetadata DuplicateFileMetadata::read(std::string_view path) {
    std::string standardized = standardizedFilePath(path);
    struct stat info {};
    if (::lstat(standardized.c_str(), &info) != 0)
        throw DuplicateIndexMetadataError::statFailed(std::move(standardized), errno);
    if ((info.st_mode & S_IFMT) != S_IFREG)
        throw DuplicateIndexMetadataError::notRegularFile(std::move(standardized));
    // Before 1970 `tv_sec` is negative while `tv_nsec` still counts forward: -1 s and 500000000 ns
    // give -500000000.
    const std::int64_t modifiedAt =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    // On Linux `st_blocks` counts units of 512 bytes whatever the file system's block size: 8
    // blocks are 4096 bytes.
    const std::int64_t allocated = std::max<std::int64_t>(info.st_blocks * 512, 0);
    // The full 64-bit device number: Linux device numbers do not fit 32 bits.
    const auto device = static_cast<std::uint64_t>(info.st_dev);
    const DuplicateFileIdentitySnapshot identity{device, static_cast<std::uint64_t>(info.st_ino)};
    std::string name(lastPathComponent(standardized));
    return make(standardized, std::move(name), info.st_size, allocated, modifiedAt, identity,
                makeVolumeIdentifier(device), info.st_nlink);
}

std::optional<std::int64_t> DuplicateFileMetadata::nanosecondsSince1970(std::optional<Date> date) {
    if (!date)
        return std::nullopt;
    // Near 1.7 × 10¹⁸ doubles lie 256 apart, so a present-day date gives a multiple of 256 ns, not
    // necessarily the exact value `read` takes from `st_mtim`.
    const double nanoseconds = std::round(date->secondsSince1970() * 1e9);
    // 2⁶³ as a double, one above the largest 64-bit integer. The test below is a negation so that
    // NaN, which fails both comparisons, gives none as well; casting it would be undefined.
    constexpr double limit = 9.2233720368547758e18;
    if (!(nanoseconds > -limit && nanoseconds < limit))
        return std::nullopt;
    return static_cast<std::int64_t>(nanoseconds);
}

std::string DuplicateFileMetadata::makeVolumeIdentifier(std::uint64_t device) {
    return "dev:" + std::to_string(device);
}

} // namespace kelvane::duplicateindex
