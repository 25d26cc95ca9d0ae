#include "ScannerEngine/StatxAttributes.h"

namespace kelvane {

unsigned statxMask(FileSizeAccountingMode accounting, bool wantsModificationTime) {
    unsigned mask =
        STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO |
        (accounting == FileSizeAccountingMode::logicalBytes ? STATX_SIZE : STATX_BLOCKS);
    if (wantsModificationTime)
        mask |= STATX_MTIME;
    return mask;
}

FileNodeKind fileNodeKind(std::uint16_t mode) {
    if (S_ISREG(mode))
        return FileNodeKind::file;
    if (S_ISDIR(mode))
        return FileNodeKind::directory;
    if (S_ISLNK(mode))
        return FileNodeKind::symlink;
    return FileNodeKind::other;
}

std::int64_t accountedSize(const struct statx& status, FileSizeAccountingMode accounting) {
    const std::uint64_t bytes = accounting == FileSizeAccountingMode::logicalBytes
                                    ? status.stx_size
                                    : status.stx_blocks * 512;
    return static_cast<std::int64_t>(bytes & INT64_MAX);
}

Date modificationDate(const struct statx& status) {
    const Date date = Date::fromSecondsSince1970(static_cast<double>(status.stx_mtime.tv_sec) +
                                                 status.stx_mtime.tv_nsec / 1e9);
    if (date.hasISO8601Form())
        return date;
    // A file time set far beyond the years node files can hold (some file systems allow it)
    // is kept at the nearest one they hold, so the file still counts in the scan.
    return Date(date.secondsSinceReferenceDate() < Date::earliestISO8601Seconds
                    ? Date::earliestISO8601Seconds
                    : Date::endOfISO8601Seconds - 1);
}

} // namespace kelvane
