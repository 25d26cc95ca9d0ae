/*
 * Builds the preflight record of one profile by one of two routes. A profile with a container CLI
 * spec is questioned through its tool in the order version, status, dry run, and a missing tool
 * ends that route early. For the other profiles the review items come first, where the profile has
 * a recipe for them, and then the paths to be removed are checked against the file system. The
 * helpers append to the lists of one shared PreflightRecord, so the order of the calls is the
 * order of the lines within each list.
 */
#include "Kelvane/DevCleanupSlice/GuidedPreflightBuilder.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DevContainerCLIProfileSpec.h"
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"
#include "Kelvane/DevCleanupSlice/DockerPreflightChecks.h"
#include "Kelvane/DevCleanupSlice/DockerSuggestedCommands.h"
#include "Kelvane/DevCleanupSlice/DockerSystemDF.h"
#include "Kelvane/DevCleanupSlice/PodmanRuntimeCheck.h"
#include "Kelvane/DevCleanupSlice/XcodeReviewItems.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <set>

namespace kelvane {
namespace {

using Item = DevProfileGuidedReviewItem;
using Items = std::vector<Item>;

// Each run of a tool has its own limit, so the version, status and dry-run calls of one profile
// may together use up to 4 + 6 + 10 = 20. The extra Podman and Docker checks are not covered by
// these three.
constexpr double versionTimeLimit = 4;
constexpr double statusTimeLimit = 6;
constexpr double dryRunTimeLimit = 10;
// The line counts below shorten only what the summary shows. Counts, blockers and the stored
// review items still cover the full lists.
constexpr std::size_t statusLineCount = 3;
constexpr std::size_t dryRunLineCount = 6;
constexpr std::size_t usageRowCount = 4;
constexpr std::size_t itemLineCount = 4;
constexpr std::size_t blockedPathLineCount = 3;

// How the summary describes the review items of one kind of profile.
struct ReviewItemLines {
    // Some builders capture the lookup by reference, so a value of this struct must not outlive
    // the lookup it was made with.
    std::function<Items(const std::vector<std::string>&)> build;
    KeyedText count;
    // The items of `splitKind`, then the others when there are any; none for folder lists.
    std::optional<KeyedText> ofSplitKind;
    // Has to be set whenever `ofSplitKind` is, because addReviewItems dereferences it after
    // testing only `ofSplitKind`.
    std::optional<KeyedText> others;
    // Read only when `ofSplitKind` is set, so its value has no effect for the folder lists.
    Item::Kind splitKind = Item::Kind::deviceBundle;
    // Takes two arguments in this order: the item's title, then its size.
    KeyedText perItem;
};

// Shared by the Cargo, CocoaPods and Carthage profiles, which differ only in their count line.
constexpr KeyedText folderItem{"dev_cleanup.preflight.summary.folder_item", "Folder: %@ · %@"};

// Leaves both split texts empty, so the summary gets one count line and then the items. The values
// are matched to the fields of ReviewItemLines by position, so reordering those fields means
// reordering them here and in the switch below.
ReviewItemLines folderLines(std::function<Items(const std::vector<std::string>&)> build,
                            KeyedText count) {
    return {std::move(build),           count,     std::nullopt, std::nullopt,
            Item::Kind::folderArtifact, folderItem};
}

// The folder titles are worded now, as the review items keep them; the lines word them again
// where they are shown.
std::optional<ReviewItemLines> reviewItemLines(DevProfileID id, LocalizationLookup& lookup) {
    // A new profile with selectable items needs a case here. The kind named in a case is the one
    // counted by its third text, and items of another kind fall under the fourth.
    switch (id) {
    case DevProfileID::xcodeArchives:
        return ReviewItemLines{
            xcodeArchiveReviewItems,
            {"dev_cleanup.preflight.summary.archive_detected_items",
             "Detected archive review items: %@"},
            KeyedText{"dev_cleanup.preflight.summary.archive_detected_archives",
                      "Detected archive bundles: %@"},
            KeyedText{"dev_cleanup.preflight.summary.archive_detected_supplemental",
                      "Additional archive items: %@"},
            Item::Kind::archiveBundle,
            {"dev_cleanup.preflight.summary.archive_item", "Archive: %@ · %@"}};
    case DevProfileID::xcodeCoreSimulator:
        return ReviewItemLines{
            coreSimulatorReviewItems,
            {"dev_cleanup.preflight.summary.core_simulator_detected_items",
             "Detected CoreSimulator review items: %@"},
            KeyedText{"dev_cleanup.preflight.summary.core_simulator_detected_devices",
                      "Detected simulator devices: %@"},
            KeyedText{"dev_cleanup.preflight.summary.core_simulator_detected_support",
                      "Additional CoreSimulator items: %@"},
            Item::Kind::deviceBundle,
            {"dev_cleanup.preflight.summary.core_simulator_item", "Simulator item: %@ · %@"}};
    case DevProfileID::xcodeDeviceSupport:
        return ReviewItemLines{
            deviceSupportReviewItems,
            {"dev_cleanup.preflight.summary.device_support_detected_items",
             "Detected Device Support review items: %@"},
            KeyedText{"dev_cleanup.preflight.summary.device_support_versions",
                      "Detected iOS Device Support versions: %@"},
            KeyedText{"dev_cleanup.preflight.summary.device_support_detected_support",
                      "Additional Device Support items: %@"},
            Item::Kind::deviceBundle,
            {"dev_cleanup.preflight.summary.device_support_item", "Device support item: %@ · %@"}};
    case DevProfileID::androidEmulatorArtifacts:
        return ReviewItemLines{
            androidEmulatorReviewItems,
            {"dev_cleanup.preflight.summary.avd_detected_items", "Detected AVD review items: %@"},
            KeyedText{"dev_cleanup.preflight.summary.avd_detected_emulators",
                      "Detected emulator devices: %@"},
            KeyedText{"dev_cleanup.preflight.summary.avd_detected_supplemental",
                      "Additional AVD items: %@"},
            Item::Kind::deviceBundle,
            {"dev_cleanup.preflight.summary.avd_item", "Item: %@ · %@"}};
    case DevProfileID::rustCargoRegistry:
        return folderLines(
            [&lookup](const std::vector<std::string>& paths) {
                // The titles are looked up when the builder runs, not when this lambda is made.
                // The profile passed must be the one of this case, since cargoFolderTitles chooses
                // its table by it.
                return cargoReviewItems(paths,
                                        cargoFolderTitles(DevProfileID::rustCargoRegistry, lookup));
            },
            {"dev_cleanup.preflight.summary.rust_cargo_detected_folders",
             "Detected Cargo registry folders: %@"});
    case DevProfileID::rustCargoGit:
        return folderLines(
            [&lookup](const std::vector<std::string>& paths) {
                return cargoReviewItems(paths,
                                        cargoFolderTitles(DevProfileID::rustCargoGit, lookup));
            },
            {"dev_cleanup.preflight.summary.rust_cargo_git_detected_folders",
             "Detected Cargo git folders: %@"});
    case DevProfileID::cocoapodsArtifacts:
        return folderLines(
            [&lookup](const std::vector<std::string>& paths) {
                return cocoaPodsReviewItems(paths, lookup);
            },
            {"dev_cleanup.preflight.summary.cocoapods_detected_folders",
             "Detected CocoaPods folders: %@"});
    case DevProfileID::carthageArtifacts:
        return folderLines(
            [&lookup](const std::vector<std::string>& paths) {
                return carthageReviewItems(paths, lookup);
            },
            {"dev_cleanup.preflight.summary.carthage_detected_folders",
             "Detected Carthage folders: %@"});
    default:
        // No recipe means no review items, and the file-system check then falls back to the
        // detected paths themselves.
        return std::nullopt;
    }
}

// Collects the record's lines as recipes; the lookup words the review items' folder titles.
class PreflightRecord {
public:
    explicit PreflightRecord(LocalizationLookup& lookup) : lookup_(lookup) {}

    // Each argument is converted to a PreflightLine::Argument and stored beside the text, so the
    // placeholders are filled only when the line is shown. Arguments must come in the order the
    // placeholders number them: with "%1$@ version (%2$@)" the tool name goes first and the code
    // second.
    template <typename... Arguments>
    static PreflightLine text(const KeyedText& text, Arguments&&... arguments) {
        return {text, {PreflightLine::Argument(std::forward<Arguments>(arguments))...}};
    }
    // The two overloads take signed tallies and container sizes alike, so callers can pass
    // `size()` without a cast.
    static PreflightLine::Count count(std::int64_t value) { return {value}; }
    static PreflightLine::Count count(std::size_t value) {
        return {static_cast<std::int64_t>(value)};
    }
    // A type apart from Count, so that a line records whether its number is a size or a tally.
    static PreflightLine::Bytes bytes(std::int64_t value) { return {value}; }

    LocalizationLookup& lookup() { return lookup_; }

    // Filled step by step by the helpers and moved out at the end of buildGuidedPreflight. Some
    // helpers read back what earlier ones stored here, notably the profile id, the review items
    // and the blockers.
    DevProfileGuidedPreflight record;

private:
    // Held by reference: the lookup must live at least as long as this object.
    LocalizationLookup& lookup_;
};

void addReviewItems(PreflightRecord& lines, const ReviewItemLines& kind,
                    const std::vector<std::string>& existingPaths) {
    Items items = kind.build(existingPaths);
    // An empty list adds no "0 items" line and leaves the record's items empty, which pathsToCheck
    // takes as the sign to use the detected paths.
    if (items.empty())
        return;
    PreflightLines& summary = lines.record.summaryLines;
    const auto total = static_cast<std::int64_t>(items.size());
    summary.push_back(lines.text(kind.count, lines.count(total)));
    if (kind.ofSplitKind) {
        // Counts over all items, not just those that get a line of their own.
        const auto split = std::count_if(items.begin(), items.end(), [&](const Item& item) {
            return item.kind == kind.splitKind;
        });
        summary.push_back(lines.text(*kind.ofSplitKind, lines.count(split)));
        // When every item is of the split kind the remainder is 0 and its line is left out.
        if (total - split > 0)
            summary.push_back(lines.text(*kind.others, lines.count(total - split)));
    }
    // Keeps the order the builder returned, so a builder that sorts larger items first has its
    // largest ones listed. The title goes in with the profile id and path, which is why the
    // record's profile id must be set before this runs.
    for (std::size_t index = 0; index < std::min(items.size(), itemLineCount); ++index)
        summary.push_back(
            lines.text(kind.perItem,
                       PreflightLine::ItemTitle{lines.record.profileID, items[index].primaryPath,
                                                items[index].title},
                       lines.bytes(items[index].bytes)));
    // Has to come last, as the loop above still reads the items that are moved away here.
    lines.record.reviewItems = std::move(items);
}

// Chooses what the file-system check looks at: what the items would remove, or the detected paths
// when there are no items. An item can have several removal paths, so the number checked may
// exceed the number of items.
std::vector<std::string> pathsToCheck(const DevProfileGuidedPreflight& record,
                                      const std::vector<std::string>& existingPaths) {
    if (record.reviewItems.empty())
        return existingPaths;
    std::set<std::string> paths;
    // Paths are standardised before they enter the set, so two spellings of one path, or one path
    // shared by two items, count once. The set also fixes the order, which decides which blocked
    // paths get listed.
    for (const Item& item : record.reviewItems)
        for (const std::string& path : item.removalPaths)
            paths.insert(standardizedFilePath(path));
    return {paths.begin(), paths.end()};
}

// Must run after addReviewItems, because the paths it checks come from the items stored in the
// record. Missing and unreadable paths give warnings; only paths that cannot be deleted give a
// blocker.
void addFilesystemCheck(PreflightRecord& lines, const std::vector<std::string>& existingPaths,
                        const PathAccessJudge& judge) {
    const FilesystemPreflightCheck check =
        filesystemPreflightCheck(pathsToCheck(lines.record, existingPaths), judge);
    DevProfileGuidedPreflight& record = lines.record;
    record.summaryLines.push_back(
        lines.text({"dev_cleanup.preflight.summary.filesystem_completed_caution",
                    "Filesystem preflight completed for caution profile."}));
    // Unreadable paths have no number here, as readability is judged apart from deletability. Of 5
    // paths with one missing, one not deletable and one unreadable but deletable, the line says 3
    // accessible, 1 missing and 1 blocked, and a warning below reports the unreadable one.
    record.summaryLines.push_back(
        lines.text({"dev_cleanup.preflight.summary.accessible_missing_blocked",
                    "Accessible: %1$@ · Missing: %2$@ · Blocked: %3$@."},
                   lines.count(check.accessibleCount), lines.count(check.missingPaths.size()),
                   lines.count(check.blockedPaths.size())));
    if (!check.missingPaths.empty())
        record.warnings.push_back(lines.text({"dev_cleanup.preflight.warning.missing_paths",
                                              "Missing paths: %@. They may already be removed."},
                                             lines.count(check.missingPaths.size())));
    if (!check.unreadablePaths.empty())
        record.warnings.push_back(
            lines.text({"dev_cleanup.preflight.warning.unreadable_paths",
                        "Unreadable paths: %@. Dry run/apply may return partial errors."},
                       lines.count(check.unreadablePaths.size())));
    if (check.blockedPaths.empty())
        return;
    // One blocker covers all such paths, with the wording chosen by the number: 1 gives "1 path"
    // and 3 gives "3 paths".
    record.blockers.push_back(PreflightLine::plural(
        {"dev_cleanup.preflight.blocker.not_deletable",
         "Not deletable with current permissions: {count, plural, =1 {# path} other {# paths}}."},
        static_cast<std::int64_t>(check.blockedPaths.size())));
    // With 5 blocked paths the blocker says 5 while the summary names the first 3.
    for (std::size_t index = 0; index < std::min(check.blockedPaths.size(), blockedPathLineCount);
         ++index)
        record.summaryLines.push_back(
            lines.text({"dev_cleanup.preflight.summary.blocked_path", "Blocked path: %@"},
                       check.blockedPaths[index]));
}

// A plain substring search that one hit satisfies; an empty marker list matches nothing. It is
// case-sensitive, so markers must be in lower case to match the lowered status text.
bool containsAny(const std::string& text, const std::vector<std::string>& markers) {
    return std::any_of(markers.begin(), markers.end(), [&](const std::string& marker) {
        return text.find(marker) != std::string::npos;
    });
}

// Works byte by byte. The lambda takes an unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes outside ASCII.
std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return std::tolower(character); });
    return text;
}

// One shared text for addStatus and addPodmanContainers, so that the blockers they add compare
// equal and the second can be recognised as a duplicate.
const KeyedText runtimeActive{"dev_cleanup.preflight.blocker.runtime_active",
                              "Runtime appears active. Stop containers/machine before cleanup."};

// Answers false when the tool is missing, which ends the record.
bool addVersion(PreflightRecord& lines, const DevContainerCLIProfileSpec& spec,
                const ContainerRuntimeCLI& cli) {
    // Runs before the other commands of the profile, because its result tells whether there is a
    // tool to run at all.
    const CLICommandResult version = cli.runCLI(spec.cli, {"--version"}, versionTimeLimit);
    DevProfileGuidedPreflight& record = lines.record;
    if (!version.executablePath) {
        record.blockers.push_back(lines.text(
            {"dev_cleanup.preflight.blocker.cli_not_found",
             "%@ CLI not found in app environment. Install runtime CLI and ensure standard path "
             "symlink is available (for Docker Desktop: /usr/local/bin/docker)."},
            spec.cli));
        // Set here because the caller returns at once on false and never reaches its own
        // assignment. This holds for Docker too, whose commands otherwise come from its plan.
        record.suggestedCommands = spec.suggestedCommands;
        return false;
    }
    record.summaryLines.push_back("CLI: " + *version.executablePath);
    // A tool that is found but fails this call yields only a warning, and the method still answers
    // true, so status and dry run are tried anyway.
    if (version.exitCode != 0) {
        record.warnings.push_back(lines.text({"dev_cleanup.preflight.warning.failed_version_read",
                                              "Failed to read %1$@ version (%2$@)."},
                                             spec.cli, std::to_string(version.exitCode)));
    } else if (const auto first = firstNonEmptyLines(version.stdout, 1); !first.empty()) {
        // Only the first non-empty line of the standard output is used. A successful call that
        // prints nothing there adds no version line.
        record.summaryLines.push_back(
            lines.text({"dev_cleanup.preflight.summary.version", "Version: %@"}, first[0]));
    }
    return true;
}

// Judges whether the runtime is at rest from three signs in turn: a timeout, the exit code and,
// only after exit code 0, markers in the output. A timeout does not end the method, so any output
// that did arrive is still shown and the exit code still judged.
void addStatus(PreflightRecord& lines, DevProfileID id, const DevContainerCLIProfileSpec& spec,
               const ContainerRuntimeCLI& cli) {
    const CLICommandResult status = cli.runCLI(spec.cli, spec.statusArguments, statusTimeLimit);
    DevProfileGuidedPreflight& record = lines.record;
    // A status that cannot be read in time leaves the runtime's state unknown, so it blocks.
    if (status.timedOut)
        record.blockers.push_back(lines.text({"dev_cleanup.preflight.warning.status_timed_out",
                                              "Preflight status command timed out for %@."},
                                             spec.cli));
    // Used twice: its first three non-empty lines go to the summary, and its full text is searched
    // for markers below.
    const std::string combined = status.combinedOutput();
    if (!combined.empty())
        for (const std::string& line : firstNonEmptyLines(combined, statusLineCount))
            record.summaryLines.push_back("Status: " + line);
    // A failed status ends here, so words in its output are never taken as proof of a running
    // runtime. For tools other than Docker this branch adds no blocker, just a summary line when
    // there is error output.
    if (status.exitCode != 0) {
        if (!status.stderr.empty())
            record.summaryLines.push_back(
                lines.text({"dev_cleanup.preflight.warning.status_code_inactive",
                            "Status check returned code %@; runtime likely inactive."},
                           std::to_string(status.exitCode)));
        // Every prune of the guided apply goes through the daemon: without it the apply could
        // only fail, so the preflight must not read as ready.
        if (id == DevProfileID::dockerData &&
            dockerAvailabilityAfterFailure(status) == DockerAvailability::daemonUnreachable)
            record.blockers.push_back(
                lines.text({"dev_cleanup.preflight.blocker.docker_daemon_not_running",
                            "The Docker daemon is not running. Start the Docker service, then "
                            "click Re-run Preflight."}));
        return;
    }
    const std::string lowered = lowerCased(combined);
    // Inactive markers are tested first and win. A phrase such as "not running" contains
    // "running", so searching for running markers first could report a stopped runtime as active.
    if (containsAny(lowered, spec.inactiveMarkers))
        return;
    // Docker keeps running while it is pruned; the other runtimes' data must be at rest.
    if (id != DevProfileID::dockerData && containsAny(lowered, spec.runningMarkers))
        record.blockers.push_back(lines.text(runtimeActive));
}

void addPodmanContainers(PreflightRecord& lines, const ContainerRuntimeCLI& cli) {
    // Podman runs on the host here: its store under the home folder is live whatever the
    // machine status said.
    PreflightLines& blockers = lines.record.blockers;
    // Built from the same text as the blocker of addStatus. The search below finds that one if the
    // status already raised it, so the user sees the message once.
    const PreflightLine blocker(runtimeActive);
    if (podmanRunningContainersBlocker(cli, lines.lookup()) &&
        std::find(blockers.begin(), blockers.end(), blocker) == blockers.end())
        blockers.push_back(blocker);
}

// A dry run only informs: a timeout or failure becomes a warning and an empty result a summary
// line, but none of them blocks the cleanup.
void addDryRun(PreflightRecord& lines, DevProfileID id, const DevContainerCLIProfileSpec& spec,
               const ContainerRuntimeCLI& cli) {
    const CLICommandResult dryRun = cli.runCLI(spec.cli, spec.dryRunArguments, dryRunTimeLimit);
    DevProfileGuidedPreflight& record = lines.record;
    // Tested before the exit code so that a run cut short gives the timeout warning alone, not a
    // second one about its code.
    if (dryRun.timedOut) {
        record.warnings.push_back(lines.text({"dev_cleanup.preflight.warning.dry_run_timed_out",
                                              "Dry-run summary command timed out for %@."},
                                             spec.cli));
        return;
    }
    if (dryRun.exitCode != 0) {
        record.warnings.push_back(lines.text({"dev_cleanup.preflight.warning.dry_run_failed",
                                              "Dry-run summary command failed (%@)."},
                                             std::to_string(dryRun.exitCode)));
        return;
    }
    const std::string combined = dryRun.combinedOutput();
    // Returning here also skips the Docker usage rows, which are read from this same text.
    if (combined.empty()) {
        record.summaryLines.push_back(lines.text({"dev_cleanup.preflight.summary.dry_run_no_output",
                                                  "Dry-run summary produced no output."}));
        return;
    }
    for (const std::string& line : firstNonEmptyLines(combined, dryRunLineCount))
        record.summaryLines.push_back("Dry-run: " + line);
    if (id != DevProfileID::dockerData)
        return;
    // Parses the whole output, not the six lines shown above, so a table row beyond those lines
    // can still get a usage line.
    const std::vector<DockerSystemDFRow> rows = parseDockerSystemDFRows(combined);
    for (std::size_t index = 0; index < std::min(rows.size(), usageRowCount); ++index) {
        const DockerSystemDFRow& row = rows[index];
        // A row with type Images, size 4.2GB, reclaimable 1.1GB, active 2 and total 5 reads "Usage
        // Images: 4.2GB total · reclaimable 1.1GB · active 2/5."
        record.summaryLines.emplace_back("Usage " + row.type + ": " + row.size +
                                         " total · reclaimable " + row.reclaimable + " · active " +
                                         row.active + "/" + row.total + ".");
    }
}

// Combines the cleanup plan with one set of Docker checks, and the plan decides how much running
// containers matter. If it prunes stopped containers under a preset other than conservative, the
// blockers of the checks are taken over. Otherwise they are dropped, and one or more running
// containers give just a warning: a conservative plan with 2 running containers is not blocked by
// them.
void addDockerChecks(PreflightRecord& lines, const DockerCleanupPlanSignature& plan,
                     const ContainerRuntimeCLI& cli) {
    const DockerPreflightChecks checks = dockerPreflightChecks(cli);
    DevProfileGuidedPreflight& record = lines.record;
    record.summaryLines.push_back(
        lines.text({"dev_cleanup.preflight.summary.plan_mode", "Plan mode: %@"},
                   dockerCleanupPresetText(plan.preset)));
    // The 240h is part of the fixed text and is not read from the plan, so a change of that age
    // limit has to be made in this wording as well.
    record.summaryLines.push_back(
        plan.includeStoppedContainerPrune
            ? lines.text({"dev_cleanup.preflight.summary.stopped_container_prune_enabled",
                          "Stopped container prune in plan: enabled (until=240h)"})
            : lines.text({"dev_cleanup.preflight.summary.stopped_container_prune_disabled",
                          "Stopped container prune in plan: disabled"}));
    record.summaryLines.push_back(
        plan.includeVolumePrune ? lines.text({"dev_cleanup.preflight.summary.volume_prune_enabled",
                                              "Volume prune in plan: enabled"})
                                : lines.text({"dev_cleanup.preflight.summary.volume_prune_disabled",
                                              "Volume prune in plan: disabled"}));
    record.summaryLines.insert(record.summaryLines.end(), checks.summaryLines.begin(),
                               checks.summaryLines.end());
    // The warnings of the checks are kept under every plan; only their blockers depend on it.
    record.warnings.insert(record.warnings.end(), checks.warnings.begin(), checks.warnings.end());
    // Only a prune of stopped containers must not race containers that are about to stop.
    if (plan.includeStoppedContainerPrune && plan.preset != DockerCleanupPreset::conservative)
        record.blockers.insert(record.blockers.end(), checks.blockers.begin(),
                               checks.blockers.end());
    else if (checks.runningContainerCount >= 1)
        record.warnings.push_back(
            lines.text({"dev_cleanup.preflight.warning.running_containers_no_stop_needed",
                        "Running containers detected. Current plan does not require stopping "
                        "them."}));
    // Uses what the checks found, so the commands fit both the plan and this machine: whether
    // buildx is available and whether at least one container is running.
    record.suggestedCommands =
        dockerSuggestedCommands(checks.buildxAvailable, checks.runningContainerCount > 0, plan);
}

// The version comes first because nothing else can be asked of a missing tool. Podman's container
// check must follow addStatus, as it looks for the blocker that may have been added there.
void addRuntimeChecks(PreflightRecord& lines, DevProfileID id,
                      const DevContainerCLIProfileSpec& spec,
                      const DockerCleanupPlanSignature& plan, const ContainerRuntimeCLI& cli) {
    if (!addVersion(lines, spec, cli))
        return;
    addStatus(lines, id, spec, cli);
    if (id == DevProfileID::podmanData)
        addPodmanContainers(lines, cli);
    addDryRun(lines, id, spec, cli);
    // Exactly one branch sets the suggested commands: Docker's are worked out from its plan, the
    // other runtimes take the fixed list of their spec.
    if (id == DevProfileID::dockerData)
        addDockerChecks(lines, plan, cli);
    else
        lines.record.suggestedCommands = spec.suggestedCommands;
}

} // namespace

DevProfileGuidedPreflight
buildGuidedPreflight(const DevProfileDetection& detection, const DockerCleanupPlanSignature& docker,
                     const ContainerRuntimeCLI& cli, LocalizationLookup& lookup,
                     const std::function<Date()>& now, const PathAccessJudge& judge) {
    PreflightRecord lines(lookup);
    const DevProfileID id = detection.profile.id;
    // Set before any helper runs, since the item titles in the summary carry this id.
    lines.record.profileID = id;
    // This assigns the list instead of appending to it, so it has to stay ahead of the helpers or
    // their lines would be lost.
    lines.record.summaryLines = {
        lines.text({"dev_cleanup.preflight.summary.detected_paths", "Detected paths: %@"},
                   lines.count(detection.existingPaths.size())),
        lines.text(
            {"dev_cleanup.preflight.summary.estimated_reclaimable", "Estimated reclaimable: %@"},
            lines.bytes(detection.estimatedBytes)),
    };
    // The presence of a spec alone picks the route. With one, `judge` is not used and no review
    // items are built; without one, neither `cli` nor the Docker plan is used.
    if (const std::optional<DevContainerCLIProfileSpec> spec = containerCLIProfileSpec(id)) {
        addRuntimeChecks(lines, id, *spec, docker, cli);
    } else {
        if (const std::optional<ReviewItemLines> kind = reviewItemLines(id, lookup))
            addReviewItems(lines, *kind, detection.existingPaths);
        addFilesystemCheck(lines, detection.existingPaths, judge);
    }
    // Taken after the checks, so the time marks their end and not their start, which can be many
    // seconds earlier for a slow tool.
    lines.record.checkedAt = now();
    // The record is a member of a local object, which a plain return would copy; the explicit move
    // avoids that.
    return std::move(lines.record);
}

} // namespace kelvane
