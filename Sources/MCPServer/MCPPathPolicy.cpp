/*
 * Turns file-system paths into the forms that tool results may show. applyPathPolicy is the way
 * in: it standardises the path, writes it in the coarse or the redacted form, and last hides the
 * login folder of mounted volumes. The forms compare text byte for byte and rely on that first
 * step. Folder tests go through startsWithFolder, so a match ends at a component boundary.
 */
#include "MCPServer/MCPPathPolicy.h"

#include "Support/Paths.h"
#include "Support/UUID.h"
#include "Support/Unicode.h"

#include <vector>

namespace kelvane {
namespace {

constexpr std::string_view derivedDataSuffix = "/Library/Developer/Xcode/DerivedData";
constexpr std::string_view redactedComponent = "<redacted>";
// Long names are mostly generated identifiers (hashes, build ids) that say more about a machine
// than about where the space goes.
constexpr std::size_t longComponentLength = 24;

// Splits at "/" and drops empty parts: "/a//b/" gives "a" and "b", and "/" gives nothing. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> nonEmptyComponents(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start)
            components.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return components;
}

// True for paths strictly below the folder: "/home/u/x" lies in "/home/u", but "/home/u2" and
// "/home/u" do not. The size test comes first so that the index stays in range.
bool startsWithFolder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// Length is counted in graphemes, not bytes, so a short name in a script with multi-byte letters
// is not taken for a long one.
bool isRedactedComponent(std::string_view component) {
    return UUID::fromString(component).has_value() ||
           unicode::graphemeCount(component) >= longComponentLength;
}

} // namespace

std::string mcpStandardizedPath(std::string_view path) {
    return standardizedFilePath(path, "/");
}

bool isHomeOrInside(std::string_view path, std::string_view homePath) {
    return path == homePath || startsWithFolder(path, homePath);
}

std::string generalizeDerivedDataPath(std::string_view path, std::string_view homePath,
                                      std::optional<std::string_view> volumeMountPoint) {
    const std::string derivedData = std::string(homePath) + std::string(derivedDataSuffix);
    if (path == derivedData || startsWithFolder(path, derivedData))
        return "~/Library/Developer/Xcode/DerivedData/*";
    if (path == homePath)
        return "~";
    if (startsWithFolder(path, homePath)) {
        const auto components = nonEmptyComponents(path.substr(homePath.size() + 1));
        if (components.empty())
            return "~";
        return "~/" + std::string(components.front()) + "/*";
    }
    // A mount point of "/" would match no path below it, so it is treated like having none.
    if (volumeMountPoint && *volumeMountPoint != "/") {
        if (path == *volumeMountPoint)
            return std::string(path);
        if (startsWithFolder(path, *volumeMountPoint)) {
            const auto components = nonEmptyComponents(path.substr(volumeMountPoint->size() + 1));
            // Taking the first component relies on a standardised path, which has text after the
            // slash that startsWithFolder found.
            return std::string(*volumeMountPoint) + "/" + std::string(components.front()) + "/*";
        }
    }
    const auto components = nonEmptyComponents(path);
    if (components.empty())
        return "/";
    if (components.size() == 1)
        return "/" + std::string(components.front());
    return "/" + std::string(components.front()) + "/*";
}

std::string redactHomePath(std::string_view path, std::string_view homePath) {
    std::string homeWritten;
    // Home is shortened before the components are checked, so a long or UUID-like home folder name
    // gives "~" and not a redacted part.
    if (path == homePath)
        homeWritten = "~";
    else if (startsWithFolder(path, homePath))
        homeWritten = "~" + std::string(path.substr(homePath.size()));
    else
        homeWritten = std::string(path);

    // Splitting loses the leading "/", so it is put back here for absolute paths; a path starting
    // with "~" gets none, and "/" stays "/".
    std::string result = homeWritten.starts_with('/') ? "/" : "";
    bool first = true;
    for (const std::string_view component : nonEmptyComponents(homeWritten)) {
        if (!first)
            result += '/';
        first = false;
        result += isRedactedComponent(component) ? redactedComponent : component;
    }
    return result;
}

std::string hidingLoginFolder(std::string_view path, std::string_view loginName,
                              std::string_view replacement) {
    if (loginName.empty())
        return std::string(path);
    // Only the login folder itself is replaced. For login "u", "/media/u/USB/x" changes, while
    // "/media/u2/USB" is returned as it is.
    for (const std::string_view volumesFolder : {"/media/", "/run/media/"}) {
        const std::string loginFolder = std::string(volumesFolder) + std::string(loginName);
        if (path == loginFolder || startsWithFolder(path, loginFolder))
            return std::string(volumesFolder) + std::string(replacement) +
                   std::string(path.substr(loginFolder.size()));
    }
    return std::string(path);
}

std::string applyPathPolicy(std::string_view path, MCPPathPolicy policy,
                            const MCPPathPlaces& places) {
    const std::string standardized = mcpStandardizedPath(path);
    switch (policy) {
    case MCPPathPolicy::rawRedacted:
        return hidingLoginFolder(redactHomePath(standardized, places.homePath), places.loginName,
                                 redactedComponent);
    case MCPPathPolicy::generalized:
        break;
    }
    std::optional<std::string> mountPoint;
    // The lookup is skipped for paths in home, since the home rules win in
    // generalizeDerivedDataPath and the mount point would go unused.
    if (places.externalVolumeMountPoint && !isHomeOrInside(standardized, places.homePath))
        mountPoint = places.externalVolumeMountPoint(standardized);
    return hidingLoginFolder(generalizeDerivedDataPath(standardized, places.homePath, mountPoint),
                             places.loginName, "*");
}

std::string expandingTildes(std::string_view text, std::string_view homePath) {
    if (text == "~")
        return mcpStandardizedPath(homePath);
    std::string expanded;
    for (const char character : text) {
        if (character == '~')
            expanded += homePath;
        else
            expanded += character;
    }
    // Standardising has to wait until the tildes are gone: a text that still starts with "~" would
    // count as relative and be placed under "/".
    return mcpStandardizedPath(expanded);
}

} // namespace kelvane
