/*
 * Builds disk map trees in memory and hands them to a view model's scan slice, so a map can be
 * shown without reading a disk. Trees grow from the leaves up: files are made with a given size,
 * folders sum and sort their items, and the finished root is published together with a path index.
 * The post-processing map takes another route: it sets a finished session first and publishes a
 * map under that session's id. The trash and undo methods name a file of the home tree, so that
 * tree has to be published before them. The fixture keeps no state of its own; what the readers
 * return comes from the view model passed in.
 */
#include "KelvaneQuick/DiskMapFixture.h"

#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "KelvaneQuick/SampleFiles.h"
#include "Support/UUID.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace kelvane::testing {

namespace {

// 2025-03-14 09:30 UTC, in seconds since 2001.
constexpr double modifiedSeconds = 763'637'400;

// The path is put together from `parent`, and nothing compares it with the folder the node ends up
// in. Callers have to pass the full path of the enclosing folder, or the tree would hold a node
// whose path does not lie under its parent's.
DiskMapNode file(const std::string& parent, const std::string& name, std::int64_t size) {
    return DiskMapNode(parent + "/" + name, name, size, FileNodeKind::file, Date(modifiedSeconds),
                       {}, false, true);
}

// A folder as a built tree holds it: its size the sum of its items, largest first.
DiskMapNode folder(const std::string& parent, const std::string& name,
                   std::vector<DiskMapNode> children) {
    // Being stable, the sort keeps items of equal size in the order they were given, so the two
    // 0-byte files of emptyTree() stay a.txt, then b.log.
    std::ranges::stable_sort(children, [](const DiskMapNode& left, const DiskMapNode& right) {
        return left.sizeInBytes > right.sizeInBytes;
    });
    // The start value fixes the type of the running sum. A plain 0 would make it an int, too small
    // for Downloads with its 3900 + 1200 + 60 = 5160 megabytes. The sum is taken before `children`
    // is moved into the node below.
    const std::int64_t size = std::accumulate(
        children.begin(), children.end(), std::int64_t{0},
        [](std::int64_t sum, const DiskMapNode& child) { return sum + child.sizeInBytes; });
    // An empty `parent` marks the root: `name` is then its full path, and the display name is what
    // follows the last slash. "/home/user/Empty" keeps that path and is shown as "Empty".
    return DiskMapNode(parent.empty() ? name : parent + "/" + name,
                       parent.empty() ? std::string(name.substr(name.rfind('/') + 1)) : name, size,
                       FileNodeKind::directory, Date(modifiedSeconds), std::move(children), false,
                       true);
}

// The order written here is not the order published, since folder() sorts each level. Music (480
// megabytes) ends up before Pictures (429 of photos + 25 = 454), and the photos run from IMG_0006
// at 94 megabytes down to IMG_0001 at 49.
DiskMapNode homeTree() {
    const std::string home = homeRoot;
    const std::string documents = home + "/Documents";
    const std::string pictures = home + "/Pictures";
    std::vector<DiskMapNode> photos;
    for (int index = 1; index <= 6; ++index)
        photos.push_back(file(pictures + "/2024", "IMG_000" + std::to_string(index) + ".jpg",
                              (40 + 9 * index) * megabyte));
    return folder("", home,
                  {folder(home, "Downloads",
                          {file(home + "/Downloads", "debian-12.iso", 3900 * megabyte),
                           file(home + "/Downloads", "archive.zip", 1200 * megabyte),
                           // "Café menu.pdf" in Latin-1: not UTF-8.
                           file(home + "/Downloads", "Caf\xe9 menu.pdf", 60 * megabyte)}),
                   folder(home, "Movies",
                          {file(home + "/Movies", "holiday.mkv", 2400 * megabyte),
                           file(home + "/Movies", "talk.webm", 700 * megabyte)}),
                   folder(home, ".cache",
                          {folder(home + "/.cache", "thumbnails",
                                  {file(home + "/.cache/thumbnails", "large.db", 900 * megabyte)}),
                           file(home + "/.cache", "fontconfig", 300 * megabyte)}),
                   folder(home, "Documents",
                          {folder(documents, "Reports",
                                  {file(documents + "/Reports", "q1.pdf", 420 * megabyte),
                                   file(documents + "/Reports", "q2.pdf", 280 * megabyte)}),
                           file(documents, "thesis.pdf", 350 * megabyte),
                           file(documents, "notes.txt", 2 * megabyte)}),
                   folder(home, "Pictures",
                          {folder(pictures, "2024", std::move(photos)),
                           file(pictures, "wallpaper.png", 25 * megabyte)}),
                   folder(home, "Music", {file(home + "/Music", "album.flac", 480 * megabyte)}),
                   file(home, "todo.md", 1 * megabyte)});
}

// Folders nested six deep under each of three projects, two or three items a level, with names
// long enough to meet a neighbouring label.
DiskMapNode deepFolder(const std::string& parent, const std::string& name, int levels,
                       std::int64_t size) {
    const std::string path = parent + "/" + name;
    // The recursion ends in a file, so the innermost "sources-1" and "generated-assets-1" are
    // files, not folders.
    if (levels == 0)
        return file(parent, name, size);
    // The shares 1/2, 1/3 and 1/6 add up to the whole: 6000 megabytes split into 3000, 2000 and
    // 1000. Integer division may drop a few bytes, but folder() sums the real children, so each
    // folder still matches its items. With six levels a project holds 63 folders and 127 files.
    return folder(
        parent, name,
        {deepFolder(path, "sources-" + std::to_string(levels), levels - 1, size / 2),
         deepFolder(path, "generated-assets-" + std::to_string(levels), levels - 1, size / 3),
         file(path, "release-notes-" + std::to_string(levels) + ".md", size / 6)});
}

DiskMapNode deepTree() {
    const std::string home = homeRoot;
    return folder("", home,
                  {deepFolder(home, "Projects", 6, 6000 * megabyte),
                   deepFolder(home, "Photographs archive", 6, 3600 * megabyte),
                   deepFolder(home, "Virtual machines", 6, 2400 * megabyte),
                   file(home, "backup.tar", 900 * megabyte)});
}

// A folder at the map's depth limit: its size counted, its items not loaded.
DiskMapNode cappedTree() {
    const std::string home = homeRoot;
    // Built directly because folder() would sum the missing items to 0 bytes. The last argument is
    // false here, where file() and folder() pass true.
    DiskMapNode deep(home + "/Deep", "Deep", 4'100 * megabyte, FileNodeKind::directory,
                     Date(modifiedSeconds), {}, false, false);
    return folder("", home, {std::move(deep), file(home, "notes.txt", 900 * megabyte)});
}

DiskMapNode emptyTree() {
    const std::string root = "/home/user/Empty";
    return folder("", root, {file(root, "a.txt", 0), file(root, "b.log", 0)});
}

// Each call publishes under a new random id that belongs to no session, even when the same tree is
// published again.
void publish(ShellViewModel& viewModel, DiskMapNode tree) {
    auto root = std::make_shared<const DiskMapNode>(std::move(tree));
    // The index is built from `*root`, as `tree` has been moved from by now.
    auto index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*root));
    viewModel.scan()->applyDiskMapTree(std::move(root), std::move(index), UUID::random());
}

} // namespace

QString DiskMapFixture::homePath() const {
    return QString::fromUtf8(homeRoot);
}

// The view model must not be null: this method and the others that take one use the pointer
// directly.
void DiskMapFixture::publishHomeTree(ShellViewModel* viewModel) const {
    publish(*viewModel, homeTree());
}

void DiskMapFixture::publishDeepTree(ShellViewModel* viewModel) const {
    publish(*viewModel, deepTree());
}

void DiskMapFixture::publishCappedTree(ShellViewModel* viewModel) const {
    publish(*viewModel, cappedTree());
}

void DiskMapFixture::publishEmptyTree(ShellViewModel* viewModel) const {
    publish(*viewModel, emptyTree());
}

void DiskMapFixture::publishPostProcessingPlaceholder(ShellViewModel* viewModel) const {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = homeRoot;
    session.startedAt = Date(modifiedSeconds);
    session.finishedAt = Date(modifiedSeconds + 90);
    session.stats.discoveredBytes = 12'000 * megabyte;
    ScanSlice& scan = *viewModel->scan();
    scan.setLatestSession(session);
    // The map carries the id of the session set just above, where publish() would make one up. No
    // path index is passed with it.
    scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session)),
                          nullptr, session.id);
    setPostProcessing(viewModel, true);
}

void DiskMapFixture::setPostProcessing(ShellViewModel* viewModel, bool running) const {
    viewModel->scan()->setIsScanPostProcessing(running);
}

// The first list names the trashed path and its size, the second the trashed name, the surviving
// name and the bytes that pass to it. The path and the 2400 megabytes have to stay equal to those
// of holiday.mkv in homeTree(). That tree has no Backup folder, so the surviving name is not a
// node of the published map.
void DiskMapFixture::trashANameOfALinkedFile(ShellViewModel* viewModel) const {
    const std::string trashed = std::string(homeRoot) + "/Movies/holiday.mkv";
    viewModel->scan()->removeCleanedItems(
        {{trashed, 2400 * megabyte}},
        {{trashed, std::string(homeRoot) + "/Backup/holiday.mkv", 2400 * megabyte}});
}

// Only the path is passed, without a size, so it has to be the one that trashANameOfALinkedFile()
// removed.
void DiskMapFixture::undoTrashOfTheLinkedName(ShellViewModel* viewModel) const {
    viewModel->scan()->restoreCleanedItems({std::string(homeRoot) + "/Movies/holiday.mkv"});
}

void DiskMapFixture::activateInspectTip(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setActiveCoachMark(GuidedOnboardingCoachMarkID::diskMapInspect);
}

QString DiskMapFixture::selectedPath(ShellViewModel* viewModel) const {
    return QString::fromStdString(viewModel->scan()->diskMapSelectedPath().value_or(std::string()));
}

// Compares the stored bytes, because selectedPath() decodes them as UTF-8 and would replace the
// lone 0xE9 byte. Without a selection the comparison is false.
bool DiskMapFixture::isLatin1FileSelected(ShellViewModel* viewModel) const {
    return viewModel->scan()->diskMapSelectedPath() ==
           homePath().toStdString() + "/Downloads/Caf\xe9 menu.pdf";
}

QString DiskMapFixture::currentPath(ShellViewModel* viewModel) const {
    const DiskMapNode* current = viewModel->scan()->currentDiskMapNode();
    // Without a current folder the root counts as the one shown; only when there is no root either
    // is the result empty.
    if (current == nullptr)
        current = viewModel->scan()->diskMapRootNode().get();
    return current != nullptr ? QString::fromUtf8(current->path) : QString();
}

QStringList DiskMapFixture::breadcrumbNames(ShellViewModel* viewModel) const {
    QStringList names;
    for (const DiskMapNode* node : viewModel->scan()->diskMapPathNodes())
        names.append(QString::fromUtf8(node->name));
    return names;
}

} // namespace kelvane::testing
