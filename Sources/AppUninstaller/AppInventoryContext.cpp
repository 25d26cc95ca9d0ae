/*
 * Gathers the Steam and group container listings of one home folder and answers lookups from them.
 * makeInventoryContext fills the snapshot; the two path lookups later take it as an optional
 * argument. They use its lists when contextForHome accepts it for their home, and otherwise list
 * the folders again, so a missing or foreign context costs time but does not mix homes. Listing
 * leaves out hidden names, while the lookups decide which entries belong to an application.
 */
#include "AppUninstaller/AppInventoryContext.h"

#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/SteamLibrary.h"
#include "AppUninstaller/VisibleFolderEntries.h"
#include "Platform/FolderEntries.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

namespace kelvane {

namespace {

/// The paths of the non-hidden entries of `folder`, files included; empty when it is no folder
/// or cannot be listed.
std::vector<std::string> visibleEntryPaths(const std::string& folder) {
    // A link to a folder is followed here. The descriptor stays open until the function returns,
    // which the listing below depends on.
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor)
        return {};
    const auto names = folderEntryNamesAt(descriptor.get());
    if (!names)
        return {};
    std::vector<std::string> paths;
    for (const std::string& name : *names) {
        if (!name.starts_with('.'))
            paths.push_back(joinedPath(folder, name));
    }
    return paths;
}

// Explicit ranges keep the answer independent of the locale and reject every byte of a non-ASCII
// character.
bool isASCIIAlphanumeric(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

std::string lastPieceOf(std::string_view text) {
    const std::vector<std::string> pieces = NameKeys::pieceList(text);
    return pieces.empty() ? std::string() : pieces.back();
}

} // namespace

AppInventoryContext makeInventoryContext(const std::string& homePath,
                                         std::shared_ptr<InventoryPathSizeStoring> pathSizeStore,
                                         double freshnessInterval) {
    AppInventoryContext context;
    context.homePath = homePath;
    context.steamManifests = SteamLibrary::steamAppManifests(homePath);
    context.groupContainerDirectoryPaths = listGroupContainerDirectories(homePath);
    // Built from the list just stored, so each team's paths keep listing order. A container
    // without a team identifier appears in the plain list only.
    for (const std::string& path : context.groupContainerDirectoryPaths) {
        if (const auto team = groupContainerTeamIdentifier(lastPathComponent(path)))
            context.groupContainerPathsByTeamID[*team].push_back(path);
    }
    context.steamUserdataAccountPaths = listSteamUserdataAccounts(homePath);
    context.pathSizeCache =
        std::make_shared<InventoryPathSizeCache>(std::move(pathSizeStore), freshnessInterval);
    return context;
}

const AppInventoryContext* contextForHome(const AppInventoryContext* context,
                                          const std::string& homePath) {
    // Differing spellings do not match: a context built for "/Users/a" is refused for "/Users/a/",
    // and the caller then lists afresh.
    return context != nullptr && context->homePath == homePath ? context : nullptr;
}

std::vector<std::string> listGroupContainerDirectories(const std::string& homePath) {
    return visibleEntryPaths(homePath + "/Library/Group Containers");
}

std::vector<std::string> listSteamUserdataAccounts(const std::string& homePath) {
    std::vector<std::string> accounts;
    for (const std::string& client : SteamLibrary::steamClientDirectories(homePath)) {
        std::vector<std::string> clientAccounts = visibleEntryPaths(client + "/userdata");
        // Accounts stay grouped by client, in client order. Repeats are kept here;
        // steamUserdataPaths removes them from its result.
        accounts.insert(accounts.end(), std::make_move_iterator(clientAccounts.begin()),
                        std::make_move_iterator(clientAccounts.end()));
    }
    return accounts;
}

std::vector<std::string> uniqueStandardizedPaths(const std::vector<std::string>& paths) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> unique;
    for (const std::string& path : paths) {
        std::string standardized = standardizedFilePath(path);
        // Standardising before the lookup makes two spellings of one path count as a repeat. The
        // set copies the string, so moving it afterwards is valid.
        if (!standardized.empty() && seen.insert(standardized).second)
            unique.push_back(std::move(standardized));
    }
    return unique;
}

std::vector<std::string> steamUserdataPaths(const std::string& appID, const std::string& homePath,
                                            const AppInventoryContext* context) {
    const AppInventoryContext* matching = contextForHome(context, homePath);
    // A null context and one for another home both arrive here as null and cause a fresh listing.
    const std::vector<std::string> accounts =
        matching ? matching->steamUserdataAccountPaths : listSteamUserdataAccounts(homePath);
    std::vector<std::string> paths;
    for (const std::string& account : accounts) {
        const std::string path = joinedPath(account, appID);
        // The account list may hold plain files, since visibleEntryPaths does not check types;
        // this test drops them along with accounts that lack the game.
        if (isFolder(path))
            paths.push_back(path);
    }
    return uniqueStandardizedPaths(paths);
}

std::vector<std::string> groupContainerPaths(const std::string& bundleID,
                                             const std::string& homePath,
                                             const AppInventoryContext* context) {
    const AppInventoryContext* matching = contextForHome(context, homePath);
    const std::vector<std::string> containers =
        matching ? matching->groupContainerDirectoryPaths : listGroupContainerDirectories(homePath);
    const std::string identifierKey = unicode::lowercased(bundleID);
    const std::string suffixKey = unicode::lowercased(lastPieceOf(bundleID));
    // Short or generic last pieces would match unrelated containers. With "com.example.mail" the
    // piece "mail" has four characters, so only the full identifier can match; "notes" has five
    // and is usable unless it counts as generic.
    const bool suffixIsUsable =
        unicode::graphemeCount(suffixKey) >= 5 && !NameKeys::isGenericNameKey(suffixKey);
    std::vector<std::string> matches;
    for (const std::string& path : containers) {
        const std::string name = unicode::lowercased(lastPathComponent(path));
        if (name.empty())
            continue;
        const std::vector<std::string> pieces = NameKeys::pieceList(name);
        // The identifier may stand anywhere in the name, as in "group.com.example.notes.shared".
        // The suffix must equal a whole piece, so "notes" does not match a piece "notesync".
        if (name.find(identifierKey) != std::string::npos ||
            (suffixIsUsable && std::find(pieces.begin(), pieces.end(), suffixKey) != pieces.end()))
            matches.push_back(path);
    }
    return matches;
}

std::optional<std::string> groupContainerTeamIdentifier(std::string_view containerName) {
    if (containerName.starts_with("group."))
        return std::nullopt;
    const std::size_t dot = containerName.find('.');
    // This also rejects names without a dot, since `npos` is not 10. "ABCDE12345.com.example" has
    // its first dot at 10 and gives "ABCDE12345".
    if (dot != 10)
        return std::nullopt;
    const std::string_view team = containerName.substr(0, dot);
    if (!std::all_of(team.begin(), team.end(), isASCIIAlphanumeric))
        return std::nullopt;
    return std::string(team);
}

} // namespace kelvane
