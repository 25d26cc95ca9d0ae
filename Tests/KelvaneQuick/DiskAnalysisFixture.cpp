/*
 * Drives the Disk Analysis screens through their scan states by writing sample results to the scan
 * slice, and covers the settings, onboarding and duplicates state those screens share. The sample
 * files, session and progress are built from one start time and one home root, so that they fit
 * together. Setters that change several values write the scan state last, after the data that
 * belongs to it. Names and ids cross to the tests as strings, with an empty string for no value.
 * Call completeScan or setIdleWithSession before showDiskMap, which builds on the latest session.
 */
#include "KelvaneQuick/DiskAnalysisFixture.h"

#include "DomainModels/PermissionActionPlan.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "KelvaneQuick/SampleFiles.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

namespace kelvane::testing {

namespace {

// 2025-03-14 09:30 UTC, in seconds since 2001.
constexpr double startedSeconds = 763'637'400;

// Takes a path relative to the sample home, with no leading slash, and dates the file one day
// before the scan starts. The id is random, so two calls for the same path give nodes that differ
// in id.
FileNode foundFile(const std::string& relativePath, std::int64_t size) {
    FileNode node;
    node.id = UUID::random();
    node.path = std::string(homeRoot) + "/" + relativePath;
    node.name = node.path.substr(node.path.rfind('/') + 1);
    node.sizeInBytes = size;
    node.modifiedAt = Date(startedSeconds - 86'400);
    return node;
}

// Lists the files from largest to smallest. They fit inside the session's top folders: the two in
// Downloads take 5100 of its 5160 megabytes.
std::vector<FileNode> foundFiles() {
    return {foundFile("Downloads/debian-12.iso", 3900 * megabyte),
            foundFile("Movies/holiday.mkv", 2400 * megabyte),
            foundFile("Downloads/archive.zip", 1200 * megabyte),
            foundFile(".cache/thumbnails/large.db", 900 * megabyte),
            foundFile("Music/album.flac", 480 * megabyte)};
}

// Describes a scan that took 95 seconds. The categories account for the whole scan: 6400 + 4100 +
// 1500 megabytes is 12,000, and 1,020 + 40,118 + 7,075 items is 48,213. The top folders cover just
// 9,460 megabytes, as they are a selection. Keep the sums in step when changing a figure.
ScanSession completedSession(const std::string& rootPath, std::int64_t inaccessible) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = rootPath;
    session.startedAt = Date(startedSeconds);
    session.finishedAt = Date(startedSeconds + 95);
    session.stats = {.scannedItemsCount = 48'213,
                     .inaccessibleItemsCount = inaccessible,
                     .discoveredBytes = 12'000 * megabyte};
    session.topFolders = {{rootPath + "/Downloads", 5160 * megabyte, 3, ""},
                          {rootPath + "/Movies", 3100 * megabyte, 2, ""},
                          {rootPath + "/.cache", 1200 * megabyte, 2'410, ""}};
    session.topCategories = {{"media", 6400 * megabyte, 1'020, ""},
                             {"other", 4100 * megabyte, 40'118, ""},
                             {"dev", 1500 * megabyte, 7'075, ""}};
    return session;
}

ScanProgress homeProgress(std::int64_t scanned, std::optional<std::int64_t> estimated,
                          std::int64_t bytes) {
    return {.rootPath = homeRoot,
            .scannedItemsCount = scanned,
            .estimatedItemsCount = estimated,
            .discoveredBytes = bytes};
}

// Turns a raw value from a test into its enum value, or into nothing if the name is unknown; the
// callers decide what an unknown name means.
template <typename E>
std::optional<E> parsed(const QString& name) {
    return fromRawValue<E>(name.toStdString());
}

} // namespace

QString DiskAnalysisFixture::homePath() const {
    return QString::fromUtf8(homeRoot);
}

// Shows a running scan, 12 seconds after its start. The same counts go into the live runtime and
// into the scanning state, so both report the same progress.
void DiskAnalysisFixture::setScanning(ShellViewModel* viewModel, qint64 scanned, qint64 estimated,
                                      qint64 bytes) const {
    // A negative estimate stands for an unknown total, as a qint64 argument cannot be absent: -1
    // gives no estimate, while 0 is kept as an estimate of zero.
    const std::optional<std::int64_t> estimate =
        estimated < 0 ? std::nullopt : std::optional<std::int64_t>(estimated);
    ScanSlice& scan = *viewModel->scan();
    LiveScanRuntime runtime;
    runtime.runID = UUID::random();
    runtime.rootPath = homeRoot;
    runtime.startedAt = Date(startedSeconds);
    runtime.lastUpdatedAt = Date(startedSeconds + 12);
    runtime.scannedItemsCount = scanned;
    runtime.estimatedItemsCount = estimate;
    runtime.discoveredBytes = bytes;
    runtime.topFoundNodes = foundFiles();
    scan.setLiveScanRuntime(runtime);
    // This second call makes new random ids, so these nodes match those in the runtime by path and
    // size, not by id.
    scan.scanTopFoundNodes()->setNodes(foundFiles());
    scan.setScanState(ScanState{ScanState::Scanning{homeProgress(scanned, estimate, bytes)}});
}

// Ends the scan that setScanning may have begun, but works without it too. One session object goes
// to both the latest session and the completed state, so their ids are equal.
void DiskAnalysisFixture::completeScan(ShellViewModel* viewModel, const QString& rootPath) const {
    const ScanSession session = completedSession(rootPath.toStdString(), 37);
    ScanSlice& scan = *viewModel->scan();
    // Removes the live figures first, so they do not linger beside the finished result.
    scan.setLiveScanRuntime(std::nullopt);
    scan.scanTopFoundNodes()->setNodes(foundFiles());
    scan.setLatestSession(session);
    scan.setScanState(ScanState{ScanState::Completed{session}});
}

void DiskAnalysisFixture::setCancelled(ShellViewModel* viewModel) const {
    // The progress has no estimate, so this is a scan stopped before its total was known.
    viewModel->scan()->setScanState(
        ScanState{ScanState::Cancelled{homeProgress(1'234, std::nullopt, 640 * megabyte)}});
}

void DiskAnalysisFixture::setFailed(ShellViewModel* viewModel, const QString& message) const {
    viewModel->scan()->setScanState(ScanState{ScanState::Failed{message.toStdString()}});
}

void DiskAnalysisFixture::setIdleWithSession(ShellViewModel* viewModel, qint64 inaccessible) const {
    ScanSlice& scan = *viewModel->scan();
    scan.setLatestSession(completedSession(homeRoot, inaccessible));
    // A default-constructed state is the idle one, so the earlier session remains available with
    // no scan running.
    scan.setScanState(ScanState{});
}

// Builds a map one level deep from the latest session, which must exist because it is dereferenced
// directly. Names and sizes repeat the session's top folders, and the root has the session's
// total. The children therefore add up to 9,460 of 12,000 megabytes.
void DiskAnalysisFixture::showDiskMap(ShellViewModel* viewModel) const {
    ScanSlice& scan = *viewModel->scan();
    const ScanSession& session = *scan.latestSession();
    std::vector<DiskMapNode> folders;
    for (const auto& [name, size] :
         {std::pair{"Downloads", 5160 * megabyte}, std::pair{"Movies", 3100 * megabyte},
          std::pair{".cache", 1200 * megabyte}})
        folders.emplace_back(session.rootPath + "/" + name, name, size, FileNodeKind::directory,
                             std::nullopt, std::vector<DiskMapNode>{}, false, true);
    // The session's id goes along with the tree and ties the map to that scan.
    scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(session.rootPath, "user",
                                                              session.stats.discoveredBytes,
                                                              FileNodeKind::directory, std::nullopt,
                                                              std::move(folders), false, true),
                          nullptr, session.id);
}

void DiskAnalysisFixture::setWarnings(ShellViewModel* viewModel,
                                      const QStringList& warnings) const {
    viewModel->scan()->scanWarnings()->setTexts({warnings.begin(), warnings.end()});
}

void DiskAnalysisFixture::setCustomPath(ShellViewModel* viewModel, const QString& path) const {
    // An empty string clears the custom path. The value is set before it is persisted, so the
    // clearing is stored as well.
    viewModel->scan()->setHomeCustomScanPath(path.isEmpty() ? std::nullopt
                                                            : std::optional<QString>(path));
    viewModel->scan()->persistHomeCustomScanPath();
}

// Makes a plan with a single step that asks for the home folder; the flag decides whether that
// step is a blocking one.
void DiskAnalysisFixture::setPermissionPlan(ShellViewModel* viewModel, bool blocking) const {
    PermissionActionStep step(PermissionGrantMechanism::chooseFolder, "Home folder access",
                              "Choose your home folder so the scan can read it.", {homeRoot},
                              homeRoot, "Choose Folder", std::nullopt, std::nullopt, blocking);
    viewModel->settings()->setScanPermissionActionPlan(
        PermissionActionPlan{PermissionWorkflowContext::scan, {std::move(step)}});
}

// An unknown or empty name parses to nothing, which clears the active coach mark.
void DiskAnalysisFixture::setActiveCoachMark(ShellViewModel* viewModel, const QString& name) const {
    viewModel->onboarding()->setActiveCoachMark(parsed<GuidedOnboardingCoachMarkID>(name));
}

QString DiskAnalysisFixture::activeCoachMark(ShellViewModel* viewModel) const {
    const auto active = viewModel->onboarding()->guidedOnboardingSnapshot().activeCoachMarkID;
    return active ? QString::fromUtf8(rawValue(*active)) : QString();
}

void DiskAnalysisFixture::setTipsEnabled(ShellViewModel* viewModel, bool enabled) const {
    viewModel->onboarding()->setTipsEnabled(enabled);
}

void DiskAnalysisFixture::markStepSeen(ShellViewModel* viewModel, const QString& step) const {
    // An unknown step name is ignored here and reported as not seen by isStepSeen, so a misspelled
    // name shows up as a step that stays unseen.
    if (const auto parsedStep = parsed<GuidedOnboardingStepID>(step))
        viewModel->onboarding()->markOnboardingStepSeen(*parsedStep);
}

bool DiskAnalysisFixture::isStepSeen(ShellViewModel* viewModel, const QString& step) const {
    const auto parsedStep = parsed<GuidedOnboardingStepID>(step);
    return parsedStep &&
           viewModel->onboarding()->guidedOnboardingSnapshot().seenStepIDs.contains(*parsedStep);
}

// Posts a fresh request and returns its id, which a test can compare with openDiskMapRequest to
// tell whether this request is still pending; that method returns an empty string once the request
// is gone.
QString DiskAnalysisFixture::requestOpenDiskMap(ShellViewModel* viewModel) const {
    const UUID request = UUID::random();
    viewModel->duplicates()->setDuplicateReviewOpenDiskMapRequestID(request);
    return QString::fromStdString(request.uuidString());
}

QString DiskAnalysisFixture::openDiskMapRequest(ShellViewModel* viewModel) const {
    const auto request = viewModel->duplicates()->duplicateReviewOpenDiskMapRequestID();
    return request ? QString::fromStdString(request->uuidString()) : QString();
}

QString DiskAnalysisFixture::makeScratchEntry(bool directory) {
    // The fixture keeps the temporary folder, because QTemporaryDir deletes its directory when
    // destroyed and the returned path would vanish at once. A new folder per call also keeps two
    // entries of the same name apart.
    auto& folder = scratchFolders_.emplace_back(std::make_unique<QTemporaryDir>());
    const QString path = folder->filePath(directory ? "Projects" : "notes.txt");
    if (directory) {
        QDir().mkpath(path);
    } else if (QFile file(path); file.open(QIODevice::WriteOnly)) {
        file.write("notes\n");
    }
    return path;
}

void DiskAnalysisFixture::setPostProcessing(ShellViewModel* viewModel, bool running) const {
    viewModel->scan()->setIsScanPostProcessing(running);
}

void DiskAnalysisFixture::showPreviewNodes(ShellViewModel* viewModel) const {
    viewModel->scan()->previewNodes()->setNodes({foundFile("Documents/report.pdf", 4 * megabyte),
                                                 foundFile("Pictures/beach.heic", 3 * megabyte),
                                                 foundFile(".bashrc", 4'200)});
}

QString DiskAnalysisFixture::selectedDestination(ShellViewModel* viewModel) const {
    return QString::fromUtf8(rawValue(viewModel->frame()->selectedDestination()));
}

} // namespace kelvane::testing
