/*
 * Works out which folders below the home folder the user must grant so that developer-tool paths
 * can be read, and puts the results in display order. Each catalogue path has its tildes replaced
 * and is mapped to an access root; profiles that share a root are collected into one group. The
 * order object then sorts the profiles inside each group, and after that the groups themselves. It
 * looks titles up at every comparison, so the orders follow the language the lookup gives at that
 * moment.
 */
#include "Kelvane/DevCleanupSlice/DevCleanupAccessRoots.h"

#include "Kelvane/Core/DevProfileTitles.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace kelvane {
namespace {

// The folder a path matches, and the folder granted for it. Where the two differ, the granted
// folder is the one the tool itself creates, one level up.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> knownAccessRoots{{
    {"/.local/share/containers/storage", "/.local/share/containers"},
    {"/.local/share/pnpm/store", "/.local/share/pnpm"},
    {"/Library/Developer", "/Library/Developer"},
    {"/Library/Caches", "/Library/Caches"},
    {"/Library/Logs/JetBrains", "/Library/Logs/JetBrains"},
    {"/go/pkg/mod/cache/download", "/go/pkg/mod/cache"},
    {"/Library/pnpm/store", "/Library/pnpm"},
    {"/Carthage/Build", "/Carthage"},
    {"/Library/Containers/com.docker.docker/Data", "/Library/Containers/com.docker.docker"},
}};

// Replaces every tilde, not just a leading one. The inserted home text is not scanned again, so a
// tilde inside it stays.
std::string replacingTildes(std::string_view path, std::string_view home) {
    std::string result;
    for (const char character : path) {
        if (character == '~')
            result.append(home);
        else
            result.push_back(character);
    }
    return result;
}

// Strictly less, as sorting requires: two texts that compare equal come before each other in
// neither direction.
bool isAscending(std::string_view a, std::string_view b) {
    return unicode::localizedCaseInsensitiveCompare(a, b, unicode::systemLocaleIdentifier()) < 0;
}

} // namespace

std::optional<std::string> devCleanupAccessRoot(std::string_view path, std::string_view home) {
    const std::string standardized = standardizedFilePath(path);
    const std::string homeFolder = standardizedFilePath(home);
    // "/" stands for a home that could not be found: no folder is granted below it.
    if (homeFolder == "/")
        return std::nullopt;
    // The table has to be tried before the general rule: with the home /Users/me, a path in
    // /Users/me/go/pkg/mod/cache/download gives /Users/me/go/pkg/mod/cache, where the general rule
    // would give the much wider /Users/me/go. No matched folder here lies inside another, so the
    // order of entries does not matter; a nested one would have to precede its parent.
    for (const auto& [matched, granted] : knownAccessRoots) {
        if (isPathWithinRoot(standardized, homeFolder + std::string(matched)))
            return homeFolder + std::string(granted);
    }
    // The slash at the end keeps a sibling such as /Users/me2 from passing as a folder below
    // /Users/me.
    const std::string prefix = homeFolder + "/";
    if (!standardized.starts_with(prefix) || standardized.size() == prefix.size())
        return std::nullopt;
    const std::string_view rest = std::string_view(standardized).substr(prefix.size());
    // /Users/me/.gradle/caches gives /Users/me/.gradle. Without a further slash find returns npos
    // and substr takes the whole rest, so an entry directly in the home folder is its own root.
    return prefix + std::string(rest.substr(0, rest.find('/')));
}

std::string localizedDevProfileTitle(LocalizationLookup& lookup, const DevProfile& profile) {
    return localizedDevProfileTitle(lookup, profile.id, profile.title);
}

// The lookup and the catalogue are kept by reference and must outlive this object; a temporary
// catalogue would leave it dangling. The home path is its own copy.
DevCleanupTitleOrders::DevCleanupTitleOrders(LocalizationLookup& lookup,
                                             const std::vector<DevProfile>& catalogue,
                                             std::string home)
    : lookup_(lookup), catalogue_(catalogue), home_(std::move(home)) {}

std::string DevCleanupTitleOrders::titleOf(DevProfileID id) const {
    const auto found = std::find_if(catalogue_.begin(), catalogue_.end(),
                                    [id](const DevProfile& profile) { return profile.id == id; });
    // An id the catalogue lacks still gets a text to sort by, with its raw value as the default
    // title.
    if (found == catalogue_.end())
        return localizedDevProfileTitle(lookup_, id, rawValue(id));
    return localizedDevProfileTitle(lookup_, *found);
}

bool DevCleanupTitleOrders::profileBefore(DevProfileID a, DevProfileID b) const {
    return isAscending(titleOf(a), titleOf(b));
}

bool DevCleanupTitleOrders::groupBefore(const DevCleanupAccessGroup& a,
                                        const DevCleanupAccessGroup& b) const {
    // The name decides just between groups of equal size, and it is the displayed folder name that
    // counts, not the path.
    if (a.profileIDs.size() != b.profileIDs.size())
        return a.profileIDs.size() > b.profileIDs.size();
    return isAscending(grantPromptFolderName(a.rootPath, home_, lookup_),
                       grantPromptFolderName(b.rootPath, home_, lookup_));
}

bool DevCleanupTitleOrders::detectionBefore(const DevProfileDetection& a,
                                            const DevProfileDetection& b) const {
    // The title comes from the detection's own profile, so no catalogue search is needed.
    return isAscending(localizedDevProfileTitle(lookup_, a.profile),
                       localizedDevProfileTitle(lookup_, b.profile));
}

DevCleanupAccessGroup makeDevCleanupAccessGroup(std::string rootPath,
                                                const std::set<DevProfileID>& profileIDs,
                                                const DevCleanupTitleOrders& orders) {
    // The set hands the ids over in its own fixed order and the sort is stable, so profiles with
    // equal titles come out in the same order every time.
    DevCleanupAccessGroup group{std::move(rootPath), {profileIDs.begin(), profileIDs.end()}};
    std::stable_sort(group.profileIDs.begin(), group.profileIDs.end(),
                     [&](DevProfileID a, DevProfileID b) { return orders.profileBefore(a, b); });
    return group;
}

std::vector<DevCleanupAccessGroup> devCleanupAccessGroups(const std::vector<DevProfile>& catalogue,
                                                          std::string_view home,
                                                          const DevCleanupTitleOrders& orders) {
    std::map<std::string, std::set<DevProfileID>> idsByRoot;
    for (const DevProfile& profile : catalogue) {
        for (const std::string& path : profile.paths) {
            // A path without a root, such as one outside the home folder, adds nothing. The set
            // keeps a profile once per root even when several of its paths share it, and a profile
            // with paths under two roots appears in both groups. A root enters the map together
            // with its first id, so no group is empty.
            if (auto root = devCleanupAccessRoot(replacingTildes(path, home), home))
                idsByRoot[std::move(*root)].insert(profile.id);
        }
    }
    std::vector<DevCleanupAccessGroup> groups;
    for (const auto& [root, ids] : idsByRoot)
        groups.push_back(makeDevCleanupAccessGroup(root, ids, orders));
    // The map yields the roots in path order, which the stable sort keeps for groups that compare
    // equal.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const DevCleanupAccessGroup& a, const DevCleanupAccessGroup& b) {
                         return orders.groupBefore(a, b);
                     });
    return groups;
}

} // namespace kelvane
