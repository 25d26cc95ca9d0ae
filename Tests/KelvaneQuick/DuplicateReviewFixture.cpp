#include "KelvaneQuick/DuplicateReviewFixture.h"

#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"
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

DuplicateReviewProgressSnapshot snapshotAt(Stage active) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.rootDisplayName = "Pictures";
    snapshot.rootDisplayPath = "/home/user/Pictures";
    snapshot.activeStage = active;
    for (const auto& [stage, raw] : RawEnumTraits<Stage>::cases) {
        const Status status = stage < active    ? Status::completed
                              : stage == active ? Status::active
                                                : Status::waiting;
        snapshot.stages.push_back(
            {stage, status, status == Status::active ? std::optional(0.4) : std::nullopt,
             status == Status::waiting ? 0 : 12'400, status == Status::waiting ? 0 : 310, 0,
             stage == Stage::metadataScan ? 42 : 0});
    }
    snapshot.summary.eligibleFiles = 12'400;
    snapshot.summary.inaccessibleCount = 2;
    snapshot.statusMessage = "Hashing the first and last blocks of same-size files.";
    return snapshot;
}

DuplicateReviewGroupPreview namedGroup(const std::string& id,
                                       std::vector<DuplicateReviewGroupMemberPreview> members,
                                       std::int64_t size) {
    for (DuplicateReviewGroupMemberPreview& member : members) {
        member.sizeInBytes = size;
        member.volumeOrSourceHint = "System Volume";
        member.modifiedAt = Date::fromSecondsSince1970(1'760'000'000);
    }
    DuplicateReviewGroupPreview group = reviewGroup(id, std::move(members));
    group.displayName = group.members.front().displayName;
    group.fileSizeBytes = size;
    group.logicalReclaimableBytes = size * (group.memberCount - 1);
    group.potentialLogicalSavingsBytes = group.logicalReclaimableBytes;
    group.locationsSummary = {"Pictures", "Downloads"};
    group.riskSummary = {{DuplicateReviewRisk::review, group.memberCount}};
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
    snapshot.stages.back().status = Status::completed;
    snapshot.groups = {
        namedGroup("holiday",
                   {reviewMember("/home/user/Pictures/Holiday 2024/beach.jpg"),
                    reviewMember("/home/user/Downloads/beach.jpg"),
                    reviewMember("/home/user/Downloads/old/beach (copy).jpg",
                                 {.isPackagePath = true, .hasHardLinks = true})},
                   4'200'000),
        namedGroup("invoice",
                   {reviewMember("/home/user/Documents/invoice-\xff.pdf"),
                    reviewMember("/home/user/Downloads/invoice.pdf")},
                   380'000),
    };
    snapshot.summary.confirmedGroups = 2;
    snapshot.statusMessage = "2 confirmed groups.";
    snapshot.issues = {
        {"permissionDenied",
         "permissionDenied",
         "Unreadable paths",
         "Kelvane could not read these paths; they were skipped.",
         2,
         {"/home/user/Private/taxes", "/home/user/.ssh/a/very/long/path/that/is/cut/in/the/middle/"
                                      "of/the/line/id_ed25519"},
         DuplicateReviewIssueTone::error,
         "exclamationmark.triangle.fill"},
        {"symlink",
         "symlink",
         "Symbolic links",
         "Links are not followed.",
         1,
         {"/home/user/Pictures/latest"},
         DuplicateReviewIssueTone::info,
         "link"},
    };
    snapshot.hiddenIssueCount = 1;
    slice.setDuplicateReviewQueueFilter(DuplicateReviewQueueFilter::all);
    slice.setDuplicateReviewScanState({DuplicateReviewScanState::Completed{snapshot}});
    DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("holiday");
    selection.selectedRemovalPaths = {"/home/user/Downloads/beach.jpg"};
    slice.setDuplicateReviewSelectionsByGroupID({{"holiday", selection}});
    slice.setDuplicateApplyWarnings(
        {{DuplicateReviewApplyWarningKind::blocked, DuplicateReviewApplyWarningSeverity::warning, 1,
          "1 copy is blocked and stays where it is."}});
    slice.setDuplicateApplyStatusMessage(QStringLiteral("Preview Removal checked 1 copy."));
    const auto node = [](std::string path, std::vector<DiskMapNode> children) {
        const bool isFolder = !children.empty();
        std::string name = std::filesystem::path(path).filename();
        return DiskMapNode(std::move(path), std::move(name), 4'200'000,
                           isFolder ? FileNodeKind::directory : FileNodeKind::file, std::nullopt,
                           std::move(children), false, true);
    };
    viewModel->scan()->applyDiskMapTree(
        std::make_shared<const DiskMapNode>(
            node("/home/user",
                 {node("/home/user/Downloads", {node("/home/user/Downloads/beach.jpg", {})})})),
        nullptr, std::nullopt);
}

void DuplicateReviewFixture::showTextPreview(ShellViewModel* viewModel) {
    const std::string path = previewFolder_.filePath(QStringLiteral("notes.txt")).toStdString();
    std::ofstream(path) << "Shopping list\nmilk\nbread\n";
    viewModel->duplicates()->quickLookDuplicateMember(path);
}

void DuplicateReviewFixture::makeMoveToTrashReady(ShellViewModel* viewModel) const {
    viewModel->duplicates()->setIsDuplicateMoveToTrashReady(true);
}

void DuplicateReviewFixture::showFailed(ShellViewModel* viewModel) const {
    viewModel->duplicates()->setDuplicateReviewScanState({DuplicateReviewScanState::Failed{
        {"Custom folder is missing", "The chosen folder no longer exists.",
         "Choose another folder, then start the scan again."}}});
}

void DuplicateReviewFixture::showFoldersCompleted(ShellViewModel* viewModel) const {
    DuplicatesSlice& slice = *viewModel->duplicates();
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.rootDisplayName = "Projects";
    snapshot.rootDisplayPath = "/home/user/Projects";
    for (const auto& [stage, raw] : RawEnumTraits<DuplicateFolderReviewProgressStage>::cases)
        snapshot.stages.push_back({stage, Status::completed, std::nullopt, 800, 12, 12, 0});
    snapshot.summary.confirmedGroups = 1;
    snapshot.summary.folderCount = 800;
    snapshot.summary.logicalReclaimableBytes = 52'000'000;
    snapshot.statusMessage = "1 confirmed folder group.";
    slice.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    slice.setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Completed{snapshot}});
}

void DuplicateReviewFixture::showFolderGroup(ShellViewModel* viewModel) const {
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.runID = UUID::random();
    snapshot.groups = {folderGroup("trees", {folderMember("/home/user/Projects/site"),
                                             folderMember("/home/user/Projects/site copy")})};
    DuplicatesSlice& slice = *viewModel->duplicates();
    slice.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    slice.setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Completed{snapshot}});
}

int DuplicateReviewFixture::selectedFolderCount(ShellViewModel* viewModel,
                                                const QString& groupID) const {
    return static_cast<int>(viewModel->duplicates()
                                ->duplicateFolderReviewSelection(groupID.toStdString())
                                .selectedRemovalPaths.size());
}

} // namespace kelvane::testing
