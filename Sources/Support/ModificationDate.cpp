/*
 * Takes the timestamp from the item's own lstat record and folds seconds and nanoseconds into one
 * double, which rounds the finest digits.
 */
#include "Support/ModificationDate.h"

#include <sys/stat.h>

namespace kelvane {

std::optional<Date> modificationDateOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Date::fromSecondsSince1970(static_cast<double>(info.st_mtim.tv_sec) +
                                      static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
}

} // namespace kelvane
