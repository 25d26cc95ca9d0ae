/*
 * Writes ready-made duplicate review states into a view model's duplicates slice, for exact files
 * and for exact folders, without running a scan. The helpers build snapshots, groups and members
 * with fixed figures; the public methods adjust these and store them as a scanning, completed or
 * failed state. The two fuller completed states then add a selection, warnings and a status
 * message that refer to the groups just stored. The folder states also switch the review mode,
 * while the file states leave the mode as they find it. Totals are written by hand beside the
 * groups, so a change to a group's size or number of copies has to be carried over to them.
 */
#include "KelvaneQuick/DuplicateReviewFixture.h"

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "QueryEngine/DiskMapNode.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvane::testing {

namespace {

using Stage = DuplicateReviewProgressStage;
using Status = DuplicateReviewStageStatus;

// Gives a snapshot in the middle of a run: stages before `active` are completed, that stage is
// active and later ones are waiting.
DuplicateReviewProgressSnapshot snapshotAt(Stage active) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.rootDisplayName = "Pictures";
    snapshot.rootDisplayPath = "/home/user/Pictures";
    snapshot.activeStage = active;
    for (const auto& [stage, raw] : RawEnumTraits<Stage>::cases) {
        // Compares enum values, so the result depends on the order in which the stages are
        // declared.
        const Status status = stage < active    ? Status::completed
                              : stage == active ? Status::active
                                                : Status::waiting;
        // A waiting stage has no fraction and zero for its first two counters; a completed one has
        // 12,400 and 310 without a fraction; the active one adds the fraction 0.4. The last
        // counter depends on the stage alone: 42 for metadataScan, 0 for the others.
        snapshot.stages.push_back(
            {stage, status, status == Status::active ? std::optional(0.4) : std::nullopt,
             status == Status::waiting ? 0 : 12'400, status == Status::waiting ? 0 : 310, 0,
             stage == Stage::metadataScan ? 42 : 0});
    }
    snapshot.summary.eligibleFiles = 12'400;
    snapshot.summary.inaccessibleCount = 2;
    snapshot.statusMessage = {"", "Hashing the first and last blocks of same-size files."};
    return snapshot;
}

// Overwrites size, location and date of the members passed in, but keeps their risk and flags.
// `members` must not be empty, since the first one names the group.
DuplicateReviewGroupPreview namedGroup(const std::string& id,
                                       std::vector<DuplicateReviewGroupMemberPreview> members,
                                       std::int64_t size) {
    bool inPictures = true;
    for (DuplicateReviewGroupMemberPreview& member : members) {
        member.sizeInBytes = size;
        // The location follows the position in the list, not the path: of three members the first
        // and third get pictures and the second downloads.
        member.locationCategory = inPictures ? DuplicateReviewLocationCategory::pictures
                                             : DuplicateReviewLocationCategory::downloads;
        inPictures = !inPictures;
        member.modifiedAt = Date::fromSecondsSince1970(1'760'000'000);
    }
    // `members` is moved from here, so the lines below read from `group`.
    DuplicateReviewGroupPreview group = reviewGroup(id, std::move(members));
    group.displayName = group.members.front().displayName;
    group.fileSizeBytes = size;
    // One copy always stays, so only the others count as savings: three copies of 4,200,000 bytes
    // give 8,400,000, and two of 380,000 give 380,000.
    group.logicalReclaimableBytes = size * (group.memberCount - 1);
    group.potentialLogicalSavingsBytes = group.logicalReclaimableBytes;
    // Counts all members under the one risk `review`, whatever risk a single member carries.
    group.riskSummary = {{DuplicateReviewRisk::review, group.memberCount}};
    return group;
}

// Unlike snapshotAt(), this gives all stages the same status and counters, and no fraction.
DuplicateFolderReviewProgressSnapshot folderSnapshot(Status status) {
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.rootDisplayName = "Projects";
    snapshot.rootDisplayPath = "/home/user/Projects";
    for (const auto& [stage, raw] : RawEnumTraits<DuplicateFolderReviewProgressStage>::cases)
        snapshot.stages.push_back({stage, status, std::nullopt, 800, 12, 12, 0});
    snapshot.summary.folderCount = 800;
    snapshot.statusMessage = {"", "Fingerprinting folder trees."};
    return snapshot;
}

// Makes a safe-ish member that can be selected. A caller that raises the risk afterwards does not
// change the eligibility set here, so the high-risk folder in showFoldersCompleted() stays
// selectable.
DuplicateFolderReviewGroupMemberPreview folder(const std::string& path, std::int64_t size,
                                               std::int64_t files) {
    DuplicateFolderReviewGroupMemberPreview member;
    // Takes the part after the last slash, "app" for "/home/user/Backup/app"; a path without a
    // slash would be used whole.
    member.name = path.substr(path.rfind('/') + 1);
    member.displayName = member.name;
    member.path = path;
    member.fullPath = path;
    member.logicalSizeInBytes = size;
    member.fileCount = files;
    member.risk = DuplicateFolderRisk::safeish;
    member.selectionEligibility = {
        DuplicateFolderReviewMemberSelectionEligibility::Kind::selectable, "safeish_folder",
        "This folder can move to the Trash."};
    return member;
}

// Size and file count of the group come from its first member, so the list must not be empty and
// its members should agree on both.
DuplicateFolderReviewGroupPreview
folderGroupOf(const std::string& id, std::vector<DuplicateFolderReviewGroupMemberPreview> members) {
    DuplicateFolderReviewGroupPreview group;
    group.id = id;
    group.displayName = members.front().displayName;
    // The digest is 64 characters long, as a SHA-256 is in hex. Each group built here gets the
    // same one, so it cannot serve to tell groups apart.
    group.proof = DuplicateFolderProof(
        "exact-folder-tree-v1", "package-policy-v1", DuplicateFolderPackagePolicy::boundary,
        "metadata-noise-v1",
        DuplicateContentHash{"sha256", DuplicateHashScope::full, std::string(64, 'a'), 10},
        members.front().logicalSizeInBytes, members.front().fileCount, 12, 1);
    group.memberCount = static_cast<std::int64_t>(members.size());
    group.logicalReclaimableBytes = members.front().logicalSizeInBytes * (group.memberCount - 1);
    group.proofLabel = "Exact tree match · SHA-256";
    // Reads the members' risks at this moment, and has to do so before they are moved into the
    // group. A risk changed later would not show in the summary.
    group.riskSummary = DuplicateFolderReviewGroupPreview::makeRiskSummary(members);
    group.selectableMemberCount = group.memberCount;
    group.members = std::move(members);
    return group;
}

} // namespace

void DuplicateReviewFixture::showScanning(ShellViewModel* viewModel) const {
    viewModel->duplicates()->setDuplicateReviewScanState(
        {DuplicateReviewScanState::Scanning{snapshotAt(Stage::partialHashing)}});
}

void DuplicateReviewFixture::showCompleted(ShellViewModel* viewModel) const {
    DuplicatesSlice& slice = *viewModel->duplicates();
    DuplicateReviewProgressSnapshot snapshot = snapshotAt(Stage::confirmedGroups);
    // snapshotAt() leaves the stage it is given active, so it is closed by hand. This relies on
    // confirmedGroups being the last stage; its fraction of 0.4 stays.
    snapshot.stages.back().status = Status::completed;
    // The ids are the keys under which selections are stored, so "holiday" has to match the
    // selection below. The byte 0xFF never occurs in UTF-8, which gives the first invoice a path
    // that text cannot hold exactly.
    snapshot.groups = {
        namedGroup("holiday",
                   {reviewMember("/home/user/Pictures/Holiday 2024/beach.jpg"),
                    reviewMember("/home/user/Downloads/beach.jpg"),
                    reviewMember("/home/user/Downloads/old/beach (copy).jpg",
                                 {.isPackagePath = true, .hasHardLinks = true})},
                   4'200'000),
        namedGroup(
            "invoice",
            {reviewMember("/home/user/Documents/invoice-\xff.pdf"),
             // A hard link of uncertain savings carries the row's longest chips.
             reviewMember("/home/user/Downloads/invoice.pdf",
                          {.risk = DuplicateReviewRisk::uncertainSavings, .hasHardLinks = true})},
            380'000),
    };
    snapshot.summary.confirmedGroups = 2;
    snapshot.statusMessage = {"", "2 confirmed groups."};
    // Each count equals the number of paths listed with it. The 2 inaccessible ones also agree
    // with the summary's inaccessibleCount set in snapshotAt().
    snapshot.issues = {
        {"inaccessible",
         DuplicatePathIssueReason::inaccessible,
         2,
         {"/home/user/Private/taxes", "/home/user/.ssh/a/very/long/path/that/is/cut/in/the/middle/"
                                      "of/the/line/id_ed25519"},
         DuplicateReviewIssueTone::error,
         "exclamationmark.triangle.fill"},
        {"symlink",
         DuplicatePathIssueReason::symlink,
         1,
         {"/home/user/Pictures/latest"},
         DuplicateReviewIssueTone::info,
         "link"},
        {"trash",
         DuplicatePathIssueReason::trash,
         1,
         {"/home/user/.local/share/Trash"},
         DuplicateReviewIssueTone::info,
         "trash"},
    };
    snapshot.hiddenIssueCount = 1;
    // Set so that a filter chosen earlier on the same view model does not narrow the queue.
    slice.setDuplicateReviewQueueFilter(DuplicateReviewQueueFilter::all);
    slice.setDuplicateReviewScanState({DuplicateReviewScanState::Completed{snapshot}});
    DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("holiday");
    // Has to equal the path of a member of the group exactly. One of the three copies is ticked,
    // so two remain.
    selection.selectedRemovalPaths = {"/home/user/Downloads/beach.jpg"};
    slice.setDuplicateReviewSelectionsByGroupID({{"holiday", selection}});
    slice.setDuplicateApplyWarnings(
        {{DuplicateReviewApplyWarningKind::blocked, DuplicateReviewApplyWarningSeverity::warning, 1,
          "1 copy is blocked and stays where it is."}});
    slice.setDuplicateApplyStatusMessage(QStringLiteral("Preview Removal checked 1 copy."));
    // Folder or file is decided by whether there are children, so this cannot make an empty
    // folder. Both that test and the name are taken before `children` and `path` are moved. Each
    // node gets 4,200,000 bytes, which adds up only because no folder here has more than one
    // child.
    const auto node = [](std::string path, std::vector<DiskMapNode> children) {
        const bool isFolder = !children.empty();
        std::string name = std::filesystem::path(path).filename();
        return DiskMapNode(std::move(path), std::move(name), 4'200'000,
                           isFolder ? FileNodeKind::directory : FileNodeKind::file, std::nullopt,
                           std::move(children), false, true);
    };
    // The map holds just the ticked copy, Downloads/beach.jpg; the other two copies of the group
    // have no node in it. Neither a path index nor an id is passed.
    viewModel->scan()->applyDiskMapTree(
        std::make_shared<const DiskMapNode>(
            node("/home/user",
                 {node("/home/user/Downloads", {node("/home/user/Downloads/beach.jpg", {})})})),
        nullptr, std::nullopt);
}

void DuplicateReviewFixture::showTextPreview(ShellViewModel* viewModel) {
    const std::string path = previewFolder_.filePath(QStringLiteral("notes.txt")).toStdString();
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the preview is asked for. Calling again overwrites the file. The folder is
    // removed with the fixture, which therefore has to outlive the preview.
    std::ofstream(path) << "Shopping list\nmilk\nbread\n";
    viewModel->duplicates()->quickLookDuplicateMember(path);
}

// Sets the flag alone and runs no preview; the ticked copy it applies to comes from
// showCompleted().
void DuplicateReviewFixture::makeMoveToTrashReady(ShellViewModel* viewModel) const {
    viewModel->duplicates()->setIsDuplicateMoveToTrashReady(true);
}

void DuplicateReviewFixture::showFailed(ShellViewModel* viewModel) const {
    viewModel->duplicates()->setDuplicateReviewScanState({DuplicateReviewScanState::Failed{
        {"Custom folder is missing", "The chosen folder no longer exists.",
         "Choose another folder, then start the scan again."}}});
}

void DuplicateReviewFixture::showFoldersScanning(ShellViewModel* viewModel) const {
    DuplicatesSlice& slice = *viewModel->duplicates();
    DuplicateFolderReviewProgressSnapshot snapshot = folderSnapshot(Status::active);
    // Raises the counter only; the snapshot's list of groups stays empty.
    snapshot.summary.confirmedGroups = 3;
    slice.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    slice.setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Scanning{snapshot}});
}

void DuplicateReviewFixture::showFoldersCompleted(ShellViewModel* viewModel) const {
    DuplicatesSlice& slice = *viewModel->duplicates();
    DuplicateFolderReviewProgressSnapshot snapshot = folderSnapshot(Status::completed);
    DuplicateFolderReviewGroupPreview app =
        folderGroupOf("app", {folder("/home/user/Backup/app", 52'000'000, 1'204),
                              folder("/home/user/Projects/app", 52'000'000, 1'204)});
    app.recommendationText = "Keep the copy you work in; the other one can move to the Trash.";
    DuplicateFolderReviewGroupMemberPreview external =
        folder("/media/user/Archive/assets", 8'400'000, 310);
    // Risk and flags have to be set before folderGroupOf() below, which receives a copy of this
    // member and builds the risk summary from it.
    external.risk = DuplicateFolderRisk::highRisk;
    external.flags.isExternalVolume = true;
    external.flags.isProjectFolder = true;
    DuplicateFolderReviewGroupPreview assets = folderGroupOf(
        "assets", {external, folder("/home/user/Projects/site/assets", 8'400'000, 310)});
    assets.overlapKind = DuplicateFolderOverlapKind::partialOverlap;
    assets.suppressedDetails = {{"nested", "nested_folder_group", 1, {}}};
    assets.recommendationText = "Review overlapping folders before removing any copy.";
    // The proof line the preview builder writes, in the interface language shown.
    app.proofLabel = assets.proofLabel = viewModel->localization()->lookup().localizedString(
        "duplicate_folder_review.group.proof.tree_sha256",
        "Exact tree fingerprint + SHA-256 file hashes");
    // The groups are copied into the snapshot, so changes to `app` or `assets` after this line
    // would not be shown.
    snapshot.groups = {app, assets};
    snapshot.summary.confirmedGroups = 2;
    // The sum of both groups with one copy kept in each: 52,000,000 + 8,400,000.
    snapshot.summary.logicalReclaimableBytes = 60'400'000;
    snapshot.statusMessage = {"", "2 confirmed folder groups."};
    slice.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    slice.setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Completed{snapshot}});
    DuplicateFolderReviewGroupSelection selection;
    selection.groupID = "app";
    // This is the first member of "app"; the copy under Projects stays, in line with the
    // recommendation text above. The "assets" group gets no selection.
    selection.selectedRemovalPaths = {"/home/user/Backup/app"};
    slice.setDuplicateFolderReviewSelectionsByGroupID({{"app", selection}});
    slice.setDuplicateFolderApplyWarnings(
        {{DuplicateReviewApplyWarningKind::selected, DuplicateReviewApplyWarningSeverity::info, 1,
          "1 folder is selected for the Trash."}});
    slice.setDuplicateFolderApplyStatusMessage(QStringLiteral("Preview Removal checked 1 folder."));
}

// As for files, this sets only the flag; showFoldersCompleted() supplies the ticked folder.
void DuplicateReviewFixture::makeFolderMoveToTrashReady(ShellViewModel* viewModel) const {
    viewModel->duplicates()->setIsDuplicateFolderMoveToTrashReady(true);
}

// Fills in just the run id and one group, leaving stages, root names and summary at their
// defaults. It stores no selection, so selectedFolderCount() with "trees" can follow what a test
// ticks afterwards.
void DuplicateReviewFixture::showFolderGroup(ShellViewModel* viewModel) const {
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.groups = {folderGroup("trees", {folderMember("/home/user/Projects/site"),
                                             folderMember("/home/user/Projects/site copy")})};
    DuplicatesSlice& slice = *viewModel->duplicates();
    slice.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    slice.setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Completed{snapshot}});
}

// Counts paths in the slice's stored selection, not members of the group: showFoldersCompleted()
// stores one path for "app", although that group has two folders.
int DuplicateReviewFixture::selectedFolderCount(ShellViewModel* viewModel,
                                                const QString& groupID) const {
    return static_cast<int>(viewModel->duplicates()
                                ->duplicateFolderReviewSelection(groupID.toStdString())
                                .selectedRemovalPaths.size());
}

} // namespace kelvane::testing
