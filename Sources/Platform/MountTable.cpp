/*
 * Turns mountinfo text into two records filled side by side: a list of mounts in the order read,
 * and a map from device number to file-system type. Type queries go through the map, while the
 * search for the mount that holds a path walks the list. A line is entered in both or in neither,
 * and a default-constructed table answers each query with an empty or false result.
 */
#include "Platform/MountTable.h"

#include "Platform/PseudoFileSystem.h"
#include "Support/Paths.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

namespace kelvane {
namespace {

// Counts from 0 and splits at single spaces: in "36 35 98:0 / /mnt" index 2 gives "98:0" and index
// 4 gives "/mnt". A line with too few fields gives an empty view. For the last field the inner
// find returns npos, and the oversized length makes substr take the rest of the line.
std::string_view field(std::string_view line, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t skipped = 0; skipped < index; ++skipped) {
        start = line.find(' ', start);
        if (start == std::string_view::npos)
            return {};
        ++start;
    }
    return line.substr(start, line.find(' ', start) - start);
}

std::optional<std::uint64_t> parseDevice(std::string_view text) {
    const std::size_t colon = text.find(':');
    unsigned major = 0;
    unsigned minor = 0;
    if (colon == std::string_view::npos ||
        std::from_chars(text.data(), text.data() + colon, major).ec != std::errc() ||
        std::from_chars(text.data() + colon + 1, text.data() + text.size(), minor).ec !=
            std::errc())
        return std::nullopt;
    // Packs the pair as stat does for st_dev, so callers can look up a device number they got from
    // there: "8:1" becomes 0x801.
    return static_cast<std::uint64_t>(makedev(major, minor));
}

// The kernel writes a space, tab, line feed and backslash of a mount point as "\ooo".
std::string unescapedMountPoint(std::string_view text) {
    std::string path;
    path.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        unsigned code = 0;
        // All three characters after the backslash must be octal digits, hence the check on where
        // from_chars stopped. "\040" gives 4 * 8 = 32, a space; anything else keeps its backslash.
        if (text[index] == '\\' && index + 3 < text.size() &&
            std::from_chars(text.data() + index + 1, text.data() + index + 4, code, 8).ptr ==
                text.data() + index + 4) {
            path.push_back(static_cast<char>(code));
            index += 3;
        } else {
            path.push_back(text[index]);
        }
    }
    return path;
}

} // namespace

MountTable MountTable::parse(std::string_view mountInfo) {
    MountTable table;
    std::size_t start = 0;
    while (start < mountInfo.size()) {
        // The minimum turns npos into the text's size, so a last line without a line feed is still
        // read, and end + 1 then ends the loop.
        const std::size_t end = std::min(mountInfo.find('\n', start), mountInfo.size());
        const std::string_view line = mountInfo.substr(start, end - start);
        start = end + 1;
        // Optional fields end at a lone "-"; the file-system type follows it.
        const std::size_t separator = line.find(" - ");
        const auto device = parseDevice(field(line, 2));
        if (separator == std::string_view::npos || !device)
            continue;
        std::string type(field(line.substr(separator + 3), 0));
        // Copies the type, because the next line moves it away.
        table.mounts_.push_back({unescapedMountPoint(field(line, 4)), type});
        // Mounts that share a device share one entry here, and the last one listed sets it.
        table.typesByDevice_[*device] = std::move(type);
    }
    return table;
}

MountTable MountTable::current() {
    std::ifstream stream("/proc/self/mountinfo");
    // A stream that failed to open yields no characters, and parsing empty text gives an empty
    // table.
    const std::string text{std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>()};
    return parse(text);
}

std::string_view MountTable::fileSystemType(std::uint64_t device) const {
    const auto found = typesByDevice_.find(device);
    // The view points into the map's string, so it must not outlive the table.
    return found == typesByDevice_.end() ? std::string_view() : std::string_view(found->second);
}

bool MountTable::isPseudoFileSystem(std::uint64_t device) const {
    return isPseudoFileSystemType(fileSystemType(device));
}

std::string MountTable::topDirectoryOf(std::string_view path) const {
    const std::string* best = nullptr;
    for (const Mount& mount : mounts_) {
        if (isPathInside(mount.mountPoint, path) &&
            (!best || mount.mountPoint.size() > best->size()))
            best = &mount.mountPoint;
    }
    return best ? *best : std::string();
}

} // namespace kelvane
