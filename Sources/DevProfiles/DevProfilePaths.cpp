/*
 * Expands catalogue path templates for one home folder. The constructor settles the cache and data
 * folders once, and each expansion then tries those two before the plain home.
 */
#include "DevProfiles/DevProfilePaths.h"

#include "Platform/AppDirectories.h"
#include "Support/Paths.h"

#include <optional>

namespace kelvane {
namespace {

constexpr std::string_view cacheTemplate = "~/.cache";
constexpr std::string_view dataTemplate = "~/.local/share";

/// `pathTemplate` with the folder `prefix` replaced by `folder`; none when it is not inside it.
std::optional<std::string> replacedFolder(std::string_view pathTemplate, std::string_view prefix,
                                          const std::string& folder) {
    if (!isPathInside(prefix, pathTemplate))
        return std::nullopt;
    // The remainder keeps its leading slash: "~/.cache/pip" with the folder "/data/cache" gives
    // "/pip" and so "/data/cache/pip".
    return folder + std::string(pathTemplate.substr(prefix.size()));
}

} // namespace

// homePath has been moved from, so the later initialisers read homePath_, which must stay declared
// first. substr(2) drops "~/" and leaves ".cache" or ".local/share".
DevProfilePaths::DevProfilePaths(std::string homePath, const EnvironmentLookup& environment)
    : homePath_(std::move(homePath)),
      cacheHome_(xdgBaseFolder(environment, "XDG_CACHE_HOME", homePath_, cacheTemplate.substr(2))),
      dataHome_(xdgBaseFolder(environment, "XDG_DATA_HOME", homePath_, dataTemplate.substr(2))) {}

std::string DevProfilePaths::expanded(std::string_view pathTemplate) const {
    // Must come before the general "~" case, which would match these templates too and ignore the
    // XDG folders.
    if (auto path = replacedFolder(pathTemplate, cacheTemplate, cacheHome_))
        return std::move(*path);
    if (auto path = replacedFolder(pathTemplate, dataTemplate, dataHome_))
        return std::move(*path);
    if (pathTemplate.starts_with('~'))
        return homePath_ + std::string(pathTemplate.substr(1));
    return std::string(pathTemplate);
}

} // namespace kelvane
