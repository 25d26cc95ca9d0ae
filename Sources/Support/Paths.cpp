#include "Support/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelvane {
namespace {

enum class ParentComponents { resolved, kept };

// Splits at "/", dropping empty and "." components; ".." either removes the component before it
// (never rising above the start) or stays as a component of its own.
std::vector<std::string_view> cleanComponents(std::string_view path, ParentComponents parents) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".") {
            continue;
        }
        if (component == ".." && parents == ParentComponents::resolved) {
            if (!components.empty()) {
                components.pop_back();
            }
            continue;
        }
        components.push_back(component);
    }
    return components;
}

std::string joined(const std::vector<std::string_view>& components, bool absolute) {
    std::string result;
    for (const std::string_view component : components) {
        if (absolute || !result.empty()) {
            result += '/';
        }
        result += component;
    }
    if (result.empty()) {
        return absolute ? "/" : ".";
    }
    return result;
}

std::string expandingTilde(std::string_view path, std::string_view homeDirectory) {
    const bool namesOwnHome = path == "~" || path.starts_with("~/");
    if (!namesOwnHome || homeDirectory.empty()) {
        return std::string(path);
    }
    std::string expanded(homeDirectory);
    expanded += path.substr(1);
    return expanded;
}

std::string currentDirectoryOrRoot() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return "/";
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

std::string_view withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

} // namespace

std::string standardizedPathString(std::string_view path, std::string_view homeDirectory) {
    const std::string expanded = expandingTilde(path, homeDirectory);
    if (expanded.empty()) {
        return "/";
    }
    const bool absolute = isAbsolutePath(expanded);
    const auto parents = absolute ? ParentComponents::resolved : ParentComponents::kept;
    return joined(cleanComponents(expanded, parents), absolute);
}

std::string standardizedFilePath(std::string_view path, std::string_view workingDirectory) {
    if (isAbsolutePath(path)) {
        return joined(cleanComponents(path, ParentComponents::resolved), true);
    }
    // The working directory is read as rooted even if it is not, so the result stays absolute.
    std::string anchored(workingDirectory);
    anchored += '/';
    anchored += path;
    return joined(cleanComponents(anchored, ParentComponents::resolved), true);
}

std::string standardizedFilePath(std::string_view path) {
    if (isStandardizedAbsolutePath(path))
        return std::string(path);
    if (isAbsolutePath(path)) {
        return standardizedFilePath(path, "/");
    }
    return standardizedFilePath(path, currentDirectoryOrRoot());
}

namespace {

static_assert(std::endian::native == std::endian::little,
              "the lowest set bit of a word marks its first byte in memory");

/// The high bit of each byte of `word` that equals `byte`, and of no other.
std::uint64_t bytesEqualTo(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t lowBits = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t differences = word ^ (0x0101010101010101 * byte);
    return ~(((differences & lowBits) + lowBits) | differences) & ~lowBits;
}

/// Whether the component after the "/" at `slash`, which is not the path's last byte, is empty,
/// "." or "..".
bool startsOddComponent(std::string_view path, std::size_t slash) {
    const std::string_view rest = path.substr(slash + 1);
    const std::size_t dots = rest.starts_with("..") ? 2 : rest.starts_with('.') ? 1 : 0;
    return rest.front() == '/' || (dots > 0 && (rest.size() == dots || rest[dots] == '/'));
}

} // namespace

bool isStandardizedAbsolutePath(std::string_view path) {
    if (!isAbsolutePath(path))
        return false;
    if (path.size() == 1)
        return true;
    if (path.back() == '/')
        return false;
    // Every scanned file's path is checked, some several times. A component is empty, "." or
    // ".." only where a "/" comes before a "/" or a ".": those places are found eight bytes at a
    // time, each byte beside the next, and only they are looked at.
    std::size_t index = 0;
    for (; index + sizeof(std::uint64_t) < path.size(); index += sizeof(std::uint64_t)) {
        std::uint64_t here = 0;
        std::uint64_t next = 0;
        std::memcpy(&here, path.data() + index, sizeof here);
        std::memcpy(&next, path.data() + index + 1, sizeof next);
        std::uint64_t places =
            bytesEqualTo(here, '/') & (bytesEqualTo(next, '/') | bytesEqualTo(next, '.'));
        for (; places != 0; places &= places - 1)
            if (startsOddComponent(path,
                                   index + static_cast<std::size_t>(std::countr_zero(places)) / 8))
                return false;
    }
    for (; index + 1 < path.size(); ++index)
        if (path[index] == '/' && startsOddComponent(path, index))
            return false;
    return true;
}

std::string_view parentPath(std::string_view path) {
    path = withoutTrailingSlashes(path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view lastPathComponent(std::string_view path) {
    path = withoutTrailingSlashes(path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path == "/")
        return path;
    return path.substr(slash + 1);
}

bool isPathInside(std::string_view folder, std::string_view path) {
    folder = withoutTrailingSlashes(folder);
    if (folder == "/")
        return path.starts_with('/');
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string joinedPath(std::string_view folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + name.size() + 1);
    joined += folder;
    if (!folder.ends_with('/'))
        joined += '/';
    joined += name;
    return joined;
}

std::vector<std::string> outermostPaths(std::vector<std::string> paths, std::size_t limit) {
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    // A folder sorts before everything inside it, so the kept paths stay sorted and each path is
    // checked against the kept folders above it alone.
    std::vector<std::string> outermost;
    for (std::string& path : paths) {
        if (outermost.size() >= limit)
            break;
        bool isInsideKept = false;
        for (std::string_view folder = path; folder != "/" && folder != ".";) {
            folder = parentPath(folder);
            isInsideKept = std::binary_search(outermost.begin(), outermost.end(), folder);
            if (isInsideKept)
                break;
        }
        if (!isInsideKept)
            outermost.push_back(std::move(path));
    }
    return outermost;
}

} // namespace kelvane
