/*
 * Fills the scan and cleanup slices with the results that a scan, a query, a move to the Trash or
 * a past cleanup would leave, so the Large Files tab can be tested without touching real files.
 * The listing state is the base: the loading state builds on it, and collecting an item reads the
 * list that it stored. The undo and history states go to the cleanup slice alone and need no
 * listing first.
 */
#include "KelvaneQuick/LargestListFixture.h"

#include "ActionsEngine/TrashUndoRecord.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "KelvaneQuick/SampleFiles.h"
#include "Support/RawEnum.h"

#include <string>
#include <vector>

namespace kelvane::testing {

namespace {

// Builds on the shared `fileNode` helper and sets the date afterwards; `std::nullopt` gives an
// item without a date.
FileNode listedNode(const std::string& path, std::int64_t size, FileNodeKind kind,
                    std::optional<Date> modifiedAt) {
    FileNode node = fileNode(path, size, kind);
    node.modifiedAt = modifiedAt;
    return node;
}

} // namespace

void LargestListFixture::showUndoOffer(ShellViewModel* viewModel, qint64 count, qint64 bytes,
                                       const QString& origin) const {
    std::vector<TrashUndoRecord> records;
    // The records are paired paths, original first and Trash second, and no such files are
    // created. A count of 0 leaves the list empty. `bytes` is passed on as given, not added up
    // from the records.
    for (qint64 index = 0; index < count; ++index)
        records.push_back({"/home/user/item" + std::to_string(index),
                           "/home/user/.local/share/Trash/files/item" + std::to_string(index)});
    // `origin` must be a raw value of `SidebarDestination`, as the parsed result is dereferenced
    // without a test.
    viewModel->cleanup()->showUndoMoveToast(
        std::move(records), bytes, std::nullopt,
        *fromRawValue<SidebarDestination>(origin.toStdString()));
}

void LargestListFixture::showListedItems(ShellViewModel* viewModel) const {
    ScanSlice& scan = *viewModel->scan();
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = "/home/user";
    // The two dates lie 95 seconds apart, which is the length of the scan.
    session.startedAt = Date(763'637'400);
    session.finishedAt = Date(763'637'495);
    session.stats = {.scannedItemsCount = 48'213,
                     .inaccessibleItemsCount = 0,
                     .discoveredBytes = 12'000'000'000};
    scan.setLatestSession(session);
    const Date modified(763'000'000);
    scan.largestNodes()->setNodes({
        listedNode("/home/user/Videos/Holiday 2024 4K master copy.mov", 18'400 * megabyte,
                   FileNodeKind::file, modified),
        listedNode("/home/user/Projects/kelvane/build", 9'250 * megabyte, FileNodeKind::directory,
                   modified),
        listedNode("/home/user/.cache/thumbnails", 3'100 * megabyte, FileNodeKind::directory,
                   modified),
        listedNode("/home/user/Downloads/debian-12.iso", 2'600 * megabyte, FileNodeKind::file,
                   std::nullopt),
        listedNode("/home/user/Games/steam-library", 1'900 * megabyte, FileNodeKind::symlink,
                   modified),
        listedNode("/home/user/.local/share/containers/overlay.sock", 1'200 * megabyte,
                   FileNodeKind::other, modified),
        listedNode("/home/user/Pictures/Raw/DSC_0042.NEF", 640 * megabyte, FileNodeKind::file,
                   modified),
        listedNode("/home/user/Music/Library", 420 * megabyte, FileNodeKind::directory, modified),
    });
    scan.setLargestHasMore(true);
    // Equals the number of nodes listed above, so a next page would start right after them; change
    // both together.
    scan.setLargestNextOffset(8);
    scan.setLargestQueryLatencyMS(12.5);
    scan.setLargestScannedCandidates(48'213);
    // The page counts as the answer to the filters staged at this moment, so listed and staged
    // filters agree.
    scan.setLargestListedFilters(scan.stagedLargestFilters());
}

void LargestListFixture::showLoadingFirstPage(ShellViewModel* viewModel) const {
    showListedItems(viewModel);
    ScanSlice& scan = *viewModel->scan();
    // The session has to survive while the items go, so the full listing is set up first and its
    // results are cleared afterwards. The loading flag comes last, so that clearing cannot undo
    // it.
    scan.clearLargestResults();
    scan.setLargestIsLoading(true);
}

void LargestListFixture::showUndoFallback(ShellViewModel* viewModel) const {
    viewModel->cleanup()->setShowUndoFallbackOpenTrash(true);
}

void LargestListFixture::fillHistory(ShellViewModel* viewModel, int count) const {
    std::vector<OperationLogEntry> entries;
    // Entries go back one hour at a time, and every third is a permanent deletion. Index 2, for
    // example, is 7,200 seconds older than the first entry, deletes 3 items and frees 750 MB.
    for (int index = 0; index < count; ++index)
        entries.push_back(
            {UUID::random(), Date(763'637'400 - index * 3'600.0),
             index % 3 == 2 ? CleanupActionKind::deletePermanently : CleanupActionKind::moveToTrash,
             index + 1, (index + 1) * 250 * megabyte});
    viewModel->cleanup()->cleanupHistory()->setEntries(std::move(entries));
}

void LargestListFixture::collectListedItem(ShellViewModel* viewModel, int row) const {
    const std::vector<FileNode>& nodes = viewModel->scan()->largestNodes()->nodes();
    // A row outside the list does nothing. The sign is tested before the cast, since -1 would turn
    // into a huge index.
    if (row >= 0 && row < static_cast<int>(nodes.size()))
        viewModel->cleanup()->addNodesToCollector({nodes[static_cast<std::size_t>(row)]},
                                                  QStringLiteral("selection"));
}

} // namespace kelvane::testing
