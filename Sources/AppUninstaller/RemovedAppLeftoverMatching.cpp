/*
 * Searches folders under a home directory for entries left by applications that are no longer
 * installed. Each public matcher pairs a folder with a MatcherRule; matchFolder lists the folder
 * and matchEntry reads each name as an identifier or an alias, rules out what is still installed
 * and inserts the rest as clusters. The run is the shared state: it carries the lookup cache, the
 * index and the growing cluster list. Matchers called with the same run therefore merge their
 * findings, and the order of the calls decides whose names and seeds come first.
 */
#include "AppUninstaller/RemovedAppLeftoverMatching.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/VisibleFolderEntries.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace kelvane {
namespace {

using Category = UninstallCandidateCategory;

// identifierOf treats nameForm and nameFormRequired alike. What makes the identifier compulsory is
// the missing alias in the rule, so the two must be set together.
enum class IdentifierRule { nameForm, nameFormRequired, groupContainer };

// The confidence decides which seed survives when two share a path. The reason is only a view, so
// it must point to text that lives as long as the rule, as the string literals here do.
struct Match {
    double confidence;
    std::string_view reason;
};

struct MatcherRule {
    Category category;
    /// Entries without this extension (any case) are passed over; the name is then read
    /// without it.
    std::optional<std::string_view> extension;
    IdentifierRule identifierRule;
    Match exact;
    /// None: entries without identifier are passed over.
    std::optional<Match> alias;
};

constexpr std::string_view exactLeftover = "Exact bundle identifier leftover match.";
constexpr std::string_view directoryAlias = "Directory name matches a removed app alias.";

// An exact match counts 1.0 for WebKit and HTTP storages and 0.95 for other categories; an alias
// match counts 0.74 for application support and 0.68 elsewhere. A log folder named by alias thus
// gets 0.68.
MatcherRule libraryFolderRule(Category category) {
    const bool exactIsCertain = category == Category::webKit || category == Category::httpStorages;
    const double aliasConfidence = category == Category::applicationSupport ? 0.74 : 0.68;
    return {category,
            std::nullopt,
            IdentifierRule::nameForm,
            {exactIsCertain ? 1.0 : 0.95, exactLeftover},
            Match{aliasConfidence, directoryAlias}};
}

const MatcherRule preferencesRule{Category::preferences,
                                  "plist",
                                  IdentifierRule::nameForm,
                                  {1.0, "Exact bundle identifier preference file."},
                                  Match{0.66, "Preference file name matches a removed app alias."}};
const MatcherRule savedStatesRule{
    Category::savedState,
    "savedState",
    IdentifierRule::nameForm,
    {0.98, "Exact bundle identifier saved state."},
    Match{0.72, "Saved state folder name matches a removed app alias."}};
// Both matches are the same, so a group container gets 0.7 whether or not an identifier can be
// read from its name.
const MatcherRule groupContainersRule{
    Category::groupContainers,
    std::nullopt,
    IdentifierRule::groupContainer,
    {0.7, "Group container name matches a removed bundle identifier."},
    Match{0.7, "Group container name matches a removed bundle identifier."}};
const MatcherRule cookiesRule{Category::cookies,
                              "binarycookies",
                              IdentifierRule::nameForm,
                              {1.0, "Exact bundle identifier cookie file."},
                              Match{0.66, "Cookie file name matches a removed app alias."}};
const MatcherRule launchAgentsRule{
    Category::launchAgents,
    "plist",
    IdentifierRule::nameForm,
    {0.95, "Exact bundle identifier launch agent."},
    Match{0.66, "Launch agent file name matches a removed app alias."}};

// Without an alias match, a folder whose name is not in identifier form is passed over, however
// much it resembles an application's name.
MatcherRule containersRule(Category category) {
    return {category,
            std::nullopt,
            IdentifierRule::nameFormRequired,
            {1.0, "Exact bundle identifier sandbox container."},
            std::nullopt};
}

/// The name without its extension when the extension is `extension` (any case); none otherwise.
std::optional<std::string_view> nameWithExtension(std::string_view name,
                                                  std::string_view extension) {
    // The last dot counts, so "com.example.tool.plist" gives "com.example.tool". A name such as
    // ".plist", with its only dot in front, has no stem and does not match.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    if (unicode::caseInsensitiveCompare(name.substr(dot + 1), extension) != 0)
        return std::nullopt;
    return name.substr(0, dot);
}

std::optional<std::string> identifierOf(std::string_view name, IdentifierRule rule) {
    constexpr std::string_view groupPrefix = "group.";
    // The prefix is dropped only if the rest is an identifier by itself. Otherwise the whole name,
    // prefix included, still gets its chance below.
    if (rule == IdentifierRule::groupContainer && name.starts_with(groupPrefix) &&
        hasBundleIdentifierForm(name.substr(groupPrefix.size())))
        return std::string(name.substr(groupPrefix.size()));
    if (hasBundleIdentifierForm(name))
        return std::string(name);
    return std::nullopt;
}

// False without an identifier, so for alias entries only the index check in matchEntry can tell
// that the application is still there. Lookups share the cache in the run and use the lower-cased
// form.
bool isInstalled(const std::optional<std::string>& identifier, RemovedAppMatchRun& run) {
    const auto trimmed = trimmedNonEmpty(identifier);
    return trimmed && isBundleIdentifierInstalled(unicode::lowercased(*trimmed),
                                                  run.installedBundleIdentifierCache, run.registry);
}

void matchEntry(const std::string& folder, const std::string& entryName, const MatcherRule& rule,
                RemovedAppMatchRun& run) {
    // A view into entryName, or into its stem, so no text is copied until an identifier or a name
    // candidate is made.
    std::string_view name = entryName;
    if (rule.extension) {
        const auto stem = nameWithExtension(entryName, *rule.extension);
        if (!stem)
            return;
        name = *stem;
    }
    const std::optional<std::string> identifier = identifierOf(name, rule.identifierRule);
    // Also guards the dereference of rule.alias below: past this point there is an identifier or
    // an alias match.
    if (!identifier && !rule.alias)
        return;
    const std::optional<std::string> nameCandidate = removedAppNameCandidate(name, identifier);
    const Match match = identifier ? rule.exact : *rule.alias;
    // Built from the full entry name, because name may have lost its extension, while the path
    // must lead to the real file.
    std::string path = standardizedFilePath(joinedPath(folder, entryName));

    // An entry is dropped at the first objection: it cannot be examined, its identifier is
    // installed, or the index knows its name or identifier. The last test also covers entries that
    // have no identifier.
    if (!leftoverPathExists(path) || isInstalled(identifier, run) ||
        run.index.isInstalledOrSystemIdentity(nameCandidate, identifier))
        return;
    CandidateSeed seed{std::move(path), rule.category, match.confidence, std::string(match.reason)};
    // Inserting at once rather than after the folder lets a later entry join this one through a
    // shared key, even from another matcher of the same run.
    insertRemovedAppCluster(RemovedAppCluster(nameCandidate, identifier, std::move(seed)),
                            run.clusters);
}

void matchFolder(const std::string& folder, const MatcherRule& rule, RemovedAppMatchRun& run) {
    // When no listing comes back, the folder contributes nothing and the matchers after it still
    // run.
    const auto names = visibleFolderEntryNames(folder);
    if (!names)
        return;
    for (const std::string& name : *names)
        matchEntry(folder, name, rule, run);
}

} // namespace

bool hasBundleIdentifierForm(std::string_view name) {
    const std::vector<std::string> pieces =
        NameKeys::pieceList(unicode::trimmedWhitespaceAndNewlines(name));
    // A name of one or two pieces is no identifier and can match only as an alias. One unfitting
    // character in any piece rejects the whole name.
    return pieces.size() >= 3 &&
           std::none_of(pieces.begin(), pieces.end(), [](const std::string& piece) {
               return NameKeys::containsNonIdentifierCharacter(piece);
           });
}

// Follows links, so a dangling link counts as absent, and so does a path that cannot be reached
// for lack of search permission.
bool leftoverPathExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// The category sets both the confidences and the label stored in the seed, so it has to be the one
// that belongs to the folder.
void matchRemovedAppLibraryFolder(const std::string& folder, UninstallCandidateCategory category,
                                  RemovedAppMatchRun& run) {
    matchFolder(folder, libraryFolderRule(category), run);
}

void matchRemovedAppPreferences(const std::string& folder, RemovedAppMatchRun& run) {
    matchFolder(folder, preferencesRule, run);
}

void matchRemovedAppSavedStates(const std::string& folder, RemovedAppMatchRun& run) {
    matchFolder(folder, savedStatesRule, run);
}

void matchRemovedAppContainers(const std::string& folder, UninstallCandidateCategory category,
                               RemovedAppMatchRun& run) {
    matchFolder(folder, containersRule(category), run);
}

void matchRemovedAppGroupContainers(const std::string& folder, RemovedAppMatchRun& run) {
    matchFolder(folder, groupContainersRule, run);
}

void matchRemovedAppCookies(const std::string& folder, RemovedAppMatchRun& run) {
    matchFolder(folder, cookiesRule, run);
}

void matchRemovedAppLaunchAgents(const std::string& folder, RemovedAppMatchRun& run) {
    matchFolder(folder, launchAgentsRule, run);
}

// Application Support goes first, so when its entries share a cluster with later finds, their
// names and seeds lead. Reordering the calls changes the order of names and seeds in the result. A
// folder's own matcher also fixes which extension its entries need.
void matchRemovedAppLibraryFolders(const std::string& homePath, RemovedAppMatchRun& run) {
    const std::string library = homePath + "/Library/";
    matchRemovedAppLibraryFolder(library + "Application Support", Category::applicationSupport,
                                 run);
    matchRemovedAppLibraryFolder(library + "Caches", Category::caches, run);
    matchRemovedAppLibraryFolder(library + "Logs", Category::logs, run);
    matchRemovedAppLibraryFolder(library + "WebKit", Category::webKit, run);
    matchRemovedAppLibraryFolder(library + "HTTPStorages", Category::httpStorages, run);
    matchRemovedAppPreferences(library + "Preferences", run);
    matchRemovedAppSavedStates(library + "Saved Application State", run);
    matchRemovedAppContainers(library + "Containers", Category::containers, run);
    matchRemovedAppGroupContainers(library + "Group Containers", run);
    matchRemovedAppCookies(library + "Cookies", run);
    matchRemovedAppLaunchAgents(library + "LaunchAgents", run);
}

// Flatpak keeps each application's data in ~/.var/app under a folder named by its application ID,
// so the container rule, which demands an identifier, fits here. matchRemovedAppLibraryFolders
// does not include this step; calling both with the same run merges their finds.
void matchRemovedAppFlatpakData(const std::string& homePath, RemovedAppMatchRun& run) {
    matchRemovedAppContainers(homePath + "/.var/app", Category::containers, run);
}

} // namespace kelvane
