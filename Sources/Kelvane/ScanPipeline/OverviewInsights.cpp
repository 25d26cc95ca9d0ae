/*
 * Turns a scan's session, node lists, disk map and developer detections into the findings and the
 * one headline insight of the overview. The inputs are first narrowed to visible items: those
 * inside the displayed root, not empty and not the app's own scan data. Separate helpers then rank
 * folders, categories, nodes and detections by size, and primaryInsight joins their leaders into a
 * rule and a short list of findings. The functions keep no state between calls. Several of them
 * return pointers into their arguments, so the inputs must outlive the results.
 */
#include "Kelvane/ScanPipeline/OverviewInsights.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/ScanPipeline/OwnScanData.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace kelvane {

namespace {

constexpr std::size_t maximumVisibleTopFoundNodes = 10;
constexpr std::size_t maximumVisiblePreviewNodes = 12;
// FindingsList::isFull and take both hold to this limit. The developer, folder and category leads
// fill at most three places, so heavy items can take at least two.
constexpr std::size_t maximumFindings = 5;
// Folder locations are cut to this many leading components below the root: with root "/data",
// "/data/a/b/c" shows as "a/b".
constexpr std::size_t folderPathComponents = 2;
// 512 * 1024 * 1024 bytes. In a small scan a tenth of the total is soon reached, so
// largeItemStandsOut asks for at least this size as well.
constexpr std::int64_t largeItemFloorBytes = 536'870'912;

// Matched as substrings of a lowercased path, so a marker with a capital letter would never match.
// An entry without slashes also matches in the middle of a component.
constexpr std::array<std::string_view, 14> developerPathMarkers{
    "/library/developer",
    "xcode",
    "deriveddata",
    "devicesupport",
    "documentationcache",
    "coresimulator",
    "swiftpm",
    "docker",
    "colima",
    "podman",
    ".npm",
    ".gradle",
    ".cargo",
    "android/sdk",
};

// The title keys are fixed per profile; several do not follow the case name word by word.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> developerProfileTitleKeys{{
    {"xcodeDerivedData", "xcode_derived_data"},
    {"xcodeArchives", "xcode_archives"},
    {"xcodeCoreSimulator", "xcode_core_simulator"},
    {"xcodeDeviceSupport", "xcode_device_support"},
    {"swiftPMCache", "swiftpm_cache"},
    {"homebrewCaches", "homebrew_caches"},
    {"jetbrainsCaches", "jetbrains_caches"},
    {"npmCache", "npm_cache"},
    {"pnpmCache", "pnpm_cache"},
    {"yarnCache", "yarn_cache"},
    {"nodeCorepackCache", "node_corepack_cache"},
    {"nodeGypCache", "node_gyp_cache"},
    {"pythonPipCache", "python_pip_cache"},
    {"pythonPytestCache", "python_pytest_cache"},
    {"composerCache", "composer_cache"},
    {"goBuildCache", "go_build_cache"},
    {"goModuleDownloadCache", "go_module_download_cache"},
    {"gradleCaches", "gradle_caches"},
    {"androidSdkCache", "android_sdk_cache"},
    {"androidEmulatorArtifacts", "android_emulator_artifacts"},
    {"rustCargoRegistry", "rust_cargo_registry"},
    {"rustCargoGit", "rust_cargo_git"},
    {"cocoapodsArtifacts", "cocoapods_artifacts"},
    {"carthageArtifacts", "carthage_artifacts"},
    {"dockerData", "docker_runtime_data"},
    {"colimaData", "colima_runtime_data"},
    {"podmanData", "podman_runtime_data"},
}};

// Puts an underscore before each ASCII capital except at the start, so a run of capitals is split
// letter by letter: "npmCache" gives "npm_cache", but "swiftPMCache" gives "swift_p_m_cache". Ids
// of the second kind need their own row in the table above.
std::string snakeCased(std::string_view camelCase) {
    std::string result;
    for (const char character : camelCase) {
        if (character >= 'A' && character <= 'Z') {
            if (!result.empty())
                result += '_';
            result += unicode::asciiLowercased(character);
        } else {
            result += character;
        }
    }
    return result;
}

// Keeps the first `limit` nodes that pass, in the order given; it does not sort, so the caller's
// order decides which ones are cut. Rejected nodes do not count towards the limit.
std::vector<FileNode> visibleNodes(const std::vector<FileNode>& nodes, std::size_t limit,
                                   const std::optional<std::string>& rootPath,
                                   const std::vector<std::string>& ownDataFolders) {
    std::vector<FileNode> visible;
    for (const FileNode& node : nodes) {
        if (visible.size() == limit)
            break;
        if (!node.name.starts_with("[Summary]") && node.sizeInBytes >= 1 &&
            liesInsideRoot(node.path, rootPath) && !isOwnScanData(node.path, ownDataFolders))
            visible.push_back(node);
    }
    return visible;
}

// Joins the two lists after each was filtered and capped on its own, top found nodes first, which
// gives at most 22 nodes. An item present in both lists appears twice here; distinctVisibleNodes
// removes the repeats.
std::vector<FileNode> visibleNodesOfBothLists(const OverviewInputs& inputs) {
    const std::optional<std::string> rootPath = overviewRootPath(inputs);
    std::vector<FileNode> nodes =
        visibleTopFoundNodes(inputs.scanTopFoundNodes, rootPath, inputs.ownDataFolders);
    std::vector<FileNode> preview =
        visiblePreviewNodes(inputs.previewNodes, rootPath, inputs.ownDataFolders);
    nodes.insert(nodes.end(), std::make_move_iterator(preview.begin()),
                 std::make_move_iterator(preview.end()));
    return nodes;
}

template <typename Item>
void sortByBytesDescending(std::vector<Item>& items) {
    // Stable, so items of equal size keep their input order and the leading item does not change
    // between calls with the same input.
    std::ranges::stable_sort(items, [](const Item& a, const Item& b) { return a.bytes > b.bytes; });
}

// Splits at slashes and drops empty pieces, so leading, trailing and doubled slashes leave no
// trace: "/a//b/" gives "a" and "b".
std::vector<std::string> pathComponents(std::string_view path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        // find returns npos after the last slash; clamping it to the size yields the final piece
        // and lets the loop end. For "a/b" the second round has start 2 and slash 3, and start
        // then becomes 4, past the size of 3. Unclamped, npos + 1 would wrap to 0 and the loop
        // would start over.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            components.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return components;
}

// Gives the components below the root, none for the root itself, and those of the whole path when
// it lies elsewhere or no root is known. `path` must be standardized already, since only the root
// is standardized here.
std::vector<std::string> displayComponents(const std::string& path,
                                           const std::optional<std::string>& rootPath) {
    if (!rootPath)
        return pathComponents(path);
    std::string root = standardizedFilePath(*rootPath);
    if (path == root)
        return {};
    // The closing slash keeps a sibling from passing as a child: root "/data" must not match
    // "/database/x". A root of "/" has its slash already.
    if (!root.ends_with('/'))
        root += '/';
    if (path.starts_with(root))
        return pathComponents(std::string_view(path).substr(root.size()));
    return pathComponents(path);
}

// `count` must not exceed the number of components, as the index is not checked;
// overviewDisplayPath clamps it first.
std::string joinedComponents(const std::vector<std::string>& components, std::size_t count) {
    std::string joined;
    for (std::size_t index = 0; index < count; ++index) {
        if (index != 0)
            joined += '/';
        joined += components[index];
    }
    return joined;
}

std::string byteCountText(std::int64_t bytes, LocalizationLookup& lookup) {
    return fileByteCountFormatter(bytes, lookup.interfaceLocale());
}

std::string developerProfileTitle(const OverviewDeveloperDetection& detection,
                                  LocalizationLookup& lookup) {
    return lookup.localizedString(developerProfileTitleKey(detection.profileID),
                                  detection.catalogueTitle);
}

// Identifies a heavy item by what its row shows, without regard to case: the name and the
// shortened parent location. Under root "/data", "/data/a/b/c/x.bin" and "/data/a/b/d/x.bin" both
// give "node-x.bin|a/b", so they share one row.
std::string heavyItemID(const FileNode& node, const std::optional<std::string>& rootPath) {
    return "node-" + unicode::lowercased(node.name) + "|" +
           unicode::lowercased(parentLocationText(node.path, rootPath));
}

// Collects findings in order of priority: an earlier entry wins over a later one with the same id
// or path, so callers append the most important kind first.
class FindingsList {
public:
    // append does not look at the limit itself; a loop asks here when to stop, and take cuts off
    // whatever went beyond.
    bool isFull() const { return items_.size() >= maximumFindings; }

    /// Adds `item` unless its id, or the item at `path` (a folder or a file), is listed already.
    void append(OverviewFindingItem item, std::string_view path = {}) {
        // The path is tested before the id is recorded, so an item turned away here leaves no id
        // behind that could block a later one. Both the test and the insertion standardize the
        // path, so different spellings of it meet.
        if (!path.empty() && paths_.contains(standardizedFilePath(path)))
            return;
        if (!ids_.insert(item.id).second)
            return;
        if (!path.empty())
            paths_.insert(standardizedFilePath(path));
        items_.push_back(std::move(item));
    }

    // Callable only on an rvalue, because it moves the items out and the list is spent afterwards.
    std::vector<OverviewFindingItem> take() && {
        if (items_.size() > maximumFindings)
            items_.resize(maximumFindings);
        return std::move(items_);
    }

private:
    std::vector<OverviewFindingItem> items_;
    std::unordered_set<std::string> ids_;
    std::unordered_set<std::string> paths_;
};

// The pointer refers into the vector, so the vector must outlive it and stay unchanged while it is
// in use; primaryInsight keeps its vectors as locals for this reason.
template <typename Item>
const Item* firstOrNull(const std::vector<Item>& items) {
    return items.empty() ? nullptr : &items.front();
}

// The wording, icon and destinations of the chosen insight; primaryInsight adds the supporting
// text and the findings to them.
struct InsightRule {
    std::string title;
    std::string message;
    std::string systemImage;
    OverviewInsightTint tint;
    OverviewSuggestedDestination primaryDestination;
    std::vector<OverviewSuggestedDestination> secondaryDestinations;
};

// Tries the rules in a fixed order and returns the first that applies: developer data, then a
// large item, then the leading folder or category. Developer evidence therefore wins even when a
// bigger file is present. None when no rule has anything to show.
std::optional<InsightRule> firstApplyingRule(const OverviewDeveloperDetection* developerEvidence,
                                             const std::optional<FileNode>& largest,
                                             bool largeItemApplies, const AggregatedItem* topFolder,
                                             const AggregatedItem* topCategory,
                                             const std::optional<std::string>& rootPath,
                                             LocalizationLookup& lookup) {
    using enum OverviewSuggestedDestination;
    const InterfaceLocale locale = lookup.interfaceLocale();
    if (developerEvidence != nullptr) {
        return InsightRule{
            lookup.localizedString("scan_workspace.findings.insight.developer.title",
                                   "Developer data stands out"),
            formatString(
                lookup.localizedString("scan_workspace.findings.insight.developer.message_profile",
                                       "The strongest reusable cleanup lead is %@ at %@."),
                locale, developerProfileTitle(*developerEvidence, lookup),
                byteCountText(developerEvidence->estimatedBytes, lookup)),
            "hammer.fill",
            OverviewInsightTint::green,
            devCleanup,
            {diskMap, largeFiles},
        };
    }
    // The flag comes from the caller, so the optional is tested too before it is dereferenced.
    if (largeItemApplies && largest) {
        return InsightRule{
            lookup.localizedString("scan_workspace.findings.insight.large_files.title",
                                   "A few heavy items dominate this result"),
            formatString(
                lookup.localizedString("scan_workspace.findings.insight.large_files.message",
                                       "%@ is the heaviest visible item at %@."),
                locale, largest->name, byteCountText(largest->sizeInBytes, lookup)),
            "arrow.up.right.square.fill",
            OverviewInsightTint::blue,
            largeFiles,
            {diskMap},
        };
    }
    if (topFolder == nullptr && topCategory == nullptr)
        return std::nullopt;
    // The message stays empty here because its wording depends on whether a folder or only a
    // category leads; one of the two branches below fills it.
    InsightRule rule{
        lookup.localizedString("scan_workspace.findings.insight.disk_map.title",
                               "Space is concentrated in a few folders"),
        {},
        "square.grid.3x3.fill",
        OverviewInsightTint::teal,
        diskMap,
        {largeFiles},
    };
    // A folder is preferred as the more concrete lead. In the else branch topCategory cannot be
    // null, since the return above covers the case where both are.
    if (topFolder != nullptr) {
        rule.message = formatString(
            lookup.localizedString(
                "scan_workspace.findings.insight.disk_map.message_folder",
                "%@ currently leads with %@, so Disk Map is the clearest next step."),
            locale, overviewDisplayPath(topFolder->key, rootPath, folderPathComponents),
            byteCountText(topFolder->bytes, lookup));
    } else {
        rule.message = formatString(
            lookup.localizedString(
                "scan_workspace.findings.insight.disk_map.message_category",
                "%@ currently holds %@ of the result, so Disk Map is the clearest next step."),
            locale, overviewCategoryTitle(topCategory->key, lookup),
            byteCountText(topCategory->bytes, lookup));
    }
    return rule;
}

} // namespace

// The table is asked first, and an id it does not list falls back to snake case: "dockerData"
// gives "dev_profile.title.docker_runtime_data", an unlisted "fooBar" gives
// "dev_profile.title.foo_bar".
std::string developerProfileTitleKey(std::string_view profileID) {
    const auto known = std::ranges::find(developerProfileTitleKeys, profileID,
                                         &std::pair<std::string_view, std::string_view>::first);
    const std::string snakeCase = known != developerProfileTitleKeys.end()
                                      ? std::string(known->second)
                                      : snakeCased(profileID);
    return "dev_profile.title." + snakeCase;
}

// A completed scan state wins over the latest session. The pointer refers into one of the two
// arguments, so neither may be a temporary that ends before the result is used.
const ScanSession* displayedScanSession(const ScanState& scanState,
                                        const std::optional<ScanSession>& latestSession) {
    if (const auto* completed = std::get_if<ScanState::Completed>(&scanState.value))
        return &completed->session;
    return latestSession ? &*latestSession : nullptr;
}

const ScanSession* overviewSession(const OverviewInputs& inputs) {
    // A scan that ended without a result hides the latest session as well, so the overview does
    // not show older figures as the outcome of that scan.
    if (inputs.scanState.endedWithoutResult())
        return nullptr;
    return displayedScanSession(inputs.scanState, inputs.latestSession);
}

// The displayed session's root comes before the running scan's. With neither there is no root, and
// liesInsideRoot then accepts every path.
std::optional<std::string> overviewRootPath(const OverviewInputs& inputs) {
    if (const ScanSession* session = overviewSession(inputs))
        return session->rootPath;
    if (inputs.liveScanRuntime)
        return inputs.liveScanRuntime->rootPath;
    return std::nullopt;
}

// True only for paths strictly below the root: with root "/data", "/data/x" is inside, while
// "/data" itself and "/database/x" are not.
bool liesInsideRoot(std::string_view path, const std::optional<std::string>& rootPath) {
    if (!rootPath)
        return true;
    std::string root = standardizedFilePath(*rootPath);
    if (!root.ends_with('/'))
        root += '/';
    const std::string standardized = standardizedFilePath(path);
    return standardized.size() > root.size() && standardized.starts_with(root);
}

std::vector<FileNode> visibleTopFoundNodes(const std::vector<FileNode>& scanTopFoundNodes,
                                           const std::optional<std::string>& rootPath,
                                           const std::vector<std::string>& ownDataFolders) {
    return visibleNodes(scanTopFoundNodes, maximumVisibleTopFoundNodes, rootPath, ownDataFolders);
}

std::vector<FileNode> visiblePreviewNodes(const std::vector<FileNode>& previewNodes,
                                          const std::optional<std::string>& rootPath,
                                          const std::vector<std::string>& ownDataFolders) {
    return visibleNodes(previewNodes, maximumVisiblePreviewNodes, rootPath, ownDataFolders);
}

std::optional<FileNode> largestVisibleItem(const OverviewInputs& inputs) {
    std::optional<FileNode> largest;
    for (FileNode& node : visibleNodesOfBothLists(inputs)) {
        // Strictly greater, so of equal sizes the earlier node stays, which favours the top found
        // list over the preview.
        if (!largest || node.sizeInBytes > largest->sizeInBytes)
            largest = std::move(node);
    }
    return largest;
}

// Repeats are removed before the sort, so of two nodes with the same heavyItemID the one met first
// survives, with its own size, even if the other is larger.
std::vector<FileNode> distinctVisibleNodes(const OverviewInputs& inputs) {
    const std::optional<std::string> rootPath = overviewRootPath(inputs);
    std::vector<FileNode> distinct;
    std::unordered_set<std::string> seenKeys;
    for (FileNode& node : visibleNodesOfBothLists(inputs)) {
        if (node.sizeInBytes >= 1 && seenKeys.insert(heavyItemID(node, rootPath)).second)
            distinct.push_back(std::move(node));
    }
    std::ranges::stable_sort(distinct, [](const FileNode& a, const FileNode& b) {
        return a.sizeInBytes > b.sizeInBytes;
    });
    return distinct;
}

// Drops detections without measured bytes, then puts the largest first; equal sizes are ordered by
// the number of existing paths, and after that by input order.
std::vector<OverviewDeveloperDetection>
developerStorageDetections(const std::vector<OverviewDeveloperDetection>& detections) {
    std::vector<OverviewDeveloperDetection> sized;
    std::ranges::copy_if(detections, std::back_inserter(sized),
                         [](const auto& detection) { return detection.estimatedBytes > 0; });
    std::ranges::stable_sort(sized, [](const auto& a, const auto& b) {
        if (a.estimatedBytes != b.estimatedBytes)
            return a.estimatedBytes > b.estimatedBytes;
        return a.existingPathCount > b.existingPathCount;
    });
    return sized;
}

// Only the direct children of the tree's root count as top folders. The tree must belong to the
// displayed session: after a switch of sessions it may still hold another scan's folders, and then
// the result is empty.
std::vector<AggregatedItem> overviewTopFolders(const OverviewInputs& inputs) {
    const ScanSession* session = overviewSession(inputs);
    if (session == nullptr || inputs.diskMapTree == nullptr ||
        inputs.diskMapSessionID != session->id)
        return {};
    std::vector<AggregatedItem> folders;
    for (const DiskMapNode& child : inputs.diskMapTree->children) {
        // Synthetic nodes are left out, since the key built below serves as a folder path for
        // display and for spotting duplicates.
        if (child.kind == FileNodeKind::directory && !child.isSynthetic && child.sizeInBytes >= 1 &&
            liesInsideRoot(child.path, session->rootPath) &&
            !isOwnScanData(child.path, inputs.ownDataFolders))
            folders.push_back({child.path, child.sizeInBytes,
                               static_cast<std::int64_t>(child.children.size()), ""});
    }
    sortByBytesDescending(folders);
    return folders;
}

// Accepts null, so callers can pass the result of overviewSession directly. It sorts a filtered
// copy and leaves the session's own list as it was.
std::vector<AggregatedItem> overviewTopCategories(const ScanSession* displayedSession) {
    if (displayedSession == nullptr)
        return {};
    std::vector<AggregatedItem> categories;
    std::ranges::copy_if(displayedSession->topCategories, std::back_inserter(categories),
                         [](const AggregatedItem& category) { return category.bytes > 0; });
    sortByBytesDescending(categories);
    return categories;
}

std::int64_t overviewInaccessibleCount(const OverviewInputs& inputs) {
    // The running scan comes first here, the reverse of overviewRootPath, so the count follows the
    // live scan even while a session is displayed.
    if (inputs.liveScanRuntime)
        return inputs.liveScanRuntime->inaccessibleItemsCount;
    if (const ScanSession* session = overviewSession(inputs))
        return session->stats.inaccessibleItemsCount;
    return 0;
}

// One marker anywhere in the path is enough, in any letter case: "/Users/me/.npm/x" matches
// through ".npm".
bool isDeveloperPath(std::string_view path) {
    const std::string lowercased = unicode::lowercased(path);
    return std::ranges::any_of(developerPathMarkers, [&](std::string_view marker) {
        return lowercased.find(marker) != std::string::npos;
    });
}

// Any one of three signs is enough: the root's path, a "dev" category of more than zero bytes, or
// the path of a visible node. Without a session the category list is empty and the other two still
// count.
bool hasOverviewDeveloperSignal(const OverviewInputs& inputs) {
    const std::optional<std::string> rootPath = overviewRootPath(inputs);
    if (rootPath && isDeveloperPath(*rootPath))
        return true;
    const ScanSession* session = overviewSession(inputs);
    if (std::ranges::any_of(overviewTopCategories(session), [](const AggregatedItem& category) {
            return unicode::lowercased(category.key) == "dev";
        }))
        return true;
    return std::ranges::any_of(distinctVisibleNodes(inputs),
                               [](const FileNode& node) { return isDeveloperPath(node.path); });
}

// The largest item must reach both a tenth of the discovered bytes and the fixed floor. With
// 20,000,000,000 bytes discovered it needs 2,000,000,000; with 1,000,000,000 the tenth is only
// 100,000,000, so the floor of 536,870,912 decides.
bool largeItemStandsOut(const OverviewInputs& inputs) {
    const std::optional<FileNode> largest = largestVisibleItem(inputs);
    if (!largest)
        return false;
    const ScanSession* session = overviewSession(inputs);
    // Without a session the share is 0, which leaves the floor as the only condition.
    const std::int64_t share = session != nullptr && session->stats.discoveredBytes >= 10
                                   ? session->stats.discoveredBytes / 10
                                   : 0;
    return largest->sizeInBytes >= std::max(share, largeItemFloorBytes);
}

// The order of the blocks is the order of the list: developer data, top folder, top category, then
// heavy items in the order of `nodes`. Null pointers skip their block.
std::vector<OverviewFindingItem>
overviewFindings(const OverviewDeveloperDetection* developer, const AggregatedItem* topFolder,
                 const AggregatedItem* topCategory, const std::vector<FileNode>& nodes,
                 const std::optional<std::string>& rootPath, LocalizationLookup& lookup) {
    FindingsList findings;
    if (developer != nullptr) {
        findings.append({
            "dev-" + developer->profileID,
            developerProfileTitle(*developer, lookup),
            lookup.localizedString("scan_workspace.findings.evidence.dev_profile",
                                   "Detected developer storage"),
            developer->estimatedBytes,
            "hammer.fill",
        });
    }
    if (topFolder != nullptr) {
        // The folder's path is passed along so that the same folder, if it also appears among the
        // heavy items, is not listed a second time under its other id.
        findings.append(
            {
                "folder-" + topFolder->key,
                overviewDisplayPath(topFolder->key, rootPath, folderPathComponents),
                lookup.localizedString("scan_workspace.findings.evidence.top_folder",
                                       "Largest folder in this analysis"),
                topFolder->bytes,
                "folder.fill",
            },
            topFolder->key);
    }
    if (topCategory != nullptr) {
        findings.append({
            "category-" + unicode::lowercased(topCategory->key),
            overviewCategoryTitle(topCategory->key, lookup),
            lookup.localizedString("scan_workspace.findings.evidence.top_category",
                                   "Dominant storage category"),
            topCategory->bytes,
            "square.grid.2x2.fill",
        });
    }
    // The format text is looked up once for all the rows, and not at all when no row can follow.
    if (!nodes.empty() && !findings.isFull()) {
        const std::string heavyItemFormat = lookup.localizedString(
            "scan_workspace.findings.evidence.heavy_item_in", "Heavy item in %@");
        const InterfaceLocale locale = lookup.interfaceLocale();
        for (const FileNode& node : nodes) {
            // Asked before each node rather than counting nodes, because append may turn a
            // duplicate away and the next node should then get the place.
            if (findings.isFull())
                break;
            findings.append(
                {
                    heavyItemID(node, rootPath),
                    node.name,
                    formatString(heavyItemFormat, locale, parentLocationText(node.path, rootPath)),
                    node.sizeInBytes,
                    node.kind == FileNodeKind::directory ? "folder" : "doc",
                },
                node.path);
        }
    }
    return std::move(findings).take();
}

// Gathers the ranked inputs, builds the findings, then picks the rule. None is returned when there
// is nothing to list or no rule applies.
std::optional<OverviewInsightSummary> primaryInsight(const OverviewInputs& inputs,
                                                     LocalizationLookup& lookup) {
    const std::optional<std::string> rootPath = overviewRootPath(inputs);
    const ScanSession* session = overviewSession(inputs);
    const std::vector<FileNode> nodes = distinctVisibleNodes(inputs);
    const std::vector<AggregatedItem> folders = overviewTopFolders(inputs);
    const std::vector<AggregatedItem> categories = overviewTopCategories(session);
    const std::vector<OverviewDeveloperDetection> detections =
        developerStorageDetections(inputs.devProfileDetections);
    const AggregatedItem* topFolder = firstOrNull(folders);
    const AggregatedItem* topCategory = firstOrNull(categories);
    // Detections alone are not enough: they become evidence only when the scan itself shows a
    // developer sign, and otherwise neither the findings nor the rules see them.
    const OverviewDeveloperDetection* developerEvidence =
        hasOverviewDeveloperSignal(inputs) ? firstOrNull(detections) : nullptr;

    std::vector<OverviewFindingItem> findings =
        overviewFindings(developerEvidence, topFolder, topCategory, nodes, rootPath, lookup);
    if (findings.empty() && topFolder == nullptr && topCategory == nullptr &&
        developerEvidence == nullptr)
        return std::nullopt;

    const std::optional<FileNode> largest = largestVisibleItem(inputs);
    std::optional<InsightRule> rule =
        firstApplyingRule(developerEvidence, largest, largeItemStandsOut(inputs), topFolder,
                          topCategory, rootPath, lookup);
    // Reached with findings present when there are only heavy items and the largest does not stand
    // out; without a folder or category to point to, no insight is given.
    if (!rule)
        return std::nullopt;

    return OverviewInsightSummary{
        std::move(rule->title),
        std::move(rule->message),
        largestItemSupportingText(largest, lookup),
        std::move(rule->systemImage),
        rule->tint,
        rule->primaryDestination,
        uniqueDestinations(rule->secondaryDestinations),
        std::move(findings),
    };
}

std::optional<std::string> largestItemSupportingText(const std::optional<FileNode>& largest,
                                                     LocalizationLookup& lookup) {
    if (!largest)
        return std::nullopt;
    return formatString(
        lookup.localizedString("scan_workspace.findings.insight.supporting.largest_item",
                               "Largest visible item: %@ at %@."),
        lookup.interfaceLocale(), largest->name, byteCountText(largest->sizeInBytes, lookup));
}

// Shows the first `maximumComponents` components below the root, or of the full path when it lies
// outside the root.
std::string overviewDisplayPath(std::string_view path, const std::optional<std::string>& rootPath,
                                std::size_t maximumComponents) {
    const std::string standardized = standardizedFilePath(path);
    const std::vector<std::string> components = displayComponents(standardized, rootPath);
    // The root itself has no components below it, so its own name stands in: "/data" shows as
    // "data". When even that is empty, the path is returned as it was given.
    if (components.empty()) {
        const std::string_view last = lastPathComponent(standardized);
        return std::string(last.empty() ? path : last);
    }
    return joinedComponents(components, std::min(components.size(), maximumComponents));
}

// Names the folder that holds an item. For "/data/x" under root "/data" the parent is the root,
// shown as "data"; a path without a usable parent falls back to the root as well.
std::string parentLocationText(std::string_view path, const std::optional<std::string>& rootPath) {
    const std::string_view parent = parentPath(path);
    if (parent == "." || parent.empty())
        return overviewDisplayPath(rootPath ? std::string_view(*rootPath) : parent, rootPath,
                                   folderPathComponents);
    return overviewDisplayPath(parent, rootPath, folderPathComponents);
}

// Keys are compared without regard to case, and an unknown one is titled "Other" rather than shown
// raw.
std::string overviewCategoryTitle(std::string_view key, LocalizationLookup& lookup) {
    const std::string lowercased = unicode::lowercased(key);
    if (lowercased == "dev")
        return lookup.localizedString("scan_workspace.findings.category.dev", "Developer Data");
    if (lowercased == "apps")
        return lookup.localizedString("scan_workspace.findings.category.apps", "Apps");
    if (lowercased == "media")
        return lookup.localizedString("scan_workspace.findings.category.media", "Media");
    if (lowercased == "system")
        return lookup.localizedString("scan_workspace.findings.category.system", "System");
    return lookup.localizedString("scan_workspace.findings.category.other", "Other");
}

// Keeps the first appearance of each destination and the order between them; the linear search
// suits the few entries a rule holds.
std::vector<OverviewSuggestedDestination>
uniqueDestinations(const std::vector<OverviewSuggestedDestination>& destinations) {
    std::vector<OverviewSuggestedDestination> unique;
    for (const OverviewSuggestedDestination destination : destinations) {
        if (std::ranges::find(unique, destination) == unique.end())
            unique.push_back(destination);
    }
    return unique;
}

} // namespace kelvane
