/*
 * Keeps the drawn map, treemap tiles or sunburst segments, in step with the scan's current folder,
 * the canvas and the settings. Changes lead to refreshTreemapIfNeeded and refreshSunburstIfNeeded,
 * of which the one for the current mode compares a cache key and starts a build on the slice's
 * task pool. The build posts its result to the main thread, where the apply method drops it if its
 * generation is out of date. Both modes share elements_, and elementsMode_ records whose elements
 * it holds. Builds start only between appeared() and disappeared(); outside that span changes are
 * just recorded.
 */
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"

#include "Kelvane/Core/DiskMapSettings.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DiskAnalysis/DiskMapElementListModel.h"
#include "Kelvane/DiskAnalysis/SunburstLayout.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvane {

namespace {

constexpr std::string_view shareKey = DiskMapSettings::shareKey;
constexpr std::string_view cutStyleKey = DiskMapSettings::cutStyleKey;
constexpr std::string_view gapScaleKey = DiskMapSettings::gapScaleKey;
// Both sides must be greater than this before a treemap is laid out, so a canvas of 8 by 600 gets
// none.
constexpr double minimumCanvasSide = 8;
// The number of levels requested from the slice after a sunburst build.
constexpr std::int64_t expansionDepth = 5;
constexpr std::string_view diagnosticsLabel = "DiskMapUI";

// Whole points, halves to even, so that sub-point jitter keeps the key.
double roundedCanvasSide(double side) {
    // In the default rounding mode 640.3 and 640.5 both give 640, while 641.5 gives 642.
    return std::nearbyint(side);
}

// Bytes that are not valid UTF-8 are replaced, so the text is for display and cannot be turned
// back into the path.
QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// The coach mark's body names the place of the details, so moving them has to announce the coach
// mark too.
DiskMapWorkspaceView::DiskMapWorkspaceView(QObject* parent)
    : QObject(parent), elements_(std::make_unique<DiskMapElementListModel>()) {
    connect(this, &DiskMapWorkspaceView::detailsBelowMapChanged, this,
            &DiskMapWorkspaceView::coachMarkChanged);
}

// Signals are cut off first so that none can start another build while the running ones are
// cancelled. Cancelling is just a request that a build notices between its stages, hence the wait.
DiskMapWorkspaceView::~DiskMapWorkspaceView() {
    unfollowSlices();
    cancelBuilds();
    // A build posts to this presenter: it must have returned before the presenter goes.
    for (const auto* task : {&treemapBuildTask_, &sunburstBuildTask_})
        if (*task)
            (*task)->wait();
}

// ---- Lifecycle

void DiskMapWorkspaceView::appeared() {
    isShown_ = true;
    // Settings are read and brought into range before the refreshes below, because the thresholds
    // and cache keys are computed from them.
    readSettings();
    normalizeDiskMapSettings();
    // Records what the builds below will show. Without it the next followCurrentNode() would
    // compare with an old folder and build the same layout again.
    followed_ = followedNode();
    if (ScanSlice* slice = scan()) {
        const auto& session = slice->latestSession();
        followedSessionID_ = session ? std::optional(session->id) : std::nullopt;
        // If this changes the tree, the slice's signals schedule another look, which is compared
        // with the state recorded above.
        slice->prepareDiskMapIfNeeded();
    }
    // Forced, since disappeared() emptied the caches. The canvas may have no size yet, and then
    // the treemap waits for canvasAppeared().
    refreshTreemapIfNeeded(true, mapCanvasWidth_, mapCanvasHeight_);
    refreshSunburstIfNeeded(true);
    Q_EMIT layoutChanged();
    Q_EMIT coachMarkChanged();
}

void DiskMapWorkspaceView::disappeared() {
    // Both caches end up empty, so appeared() has to build again. The builds are cancelled before
    // the resets, which keeps a result already queued from filling a cache after it was cleared.
    isShown_ = false;
    cancelBuilds();
    resetTreemapCache();
    resetSunburstCache();
}

void DiskMapWorkspaceView::canvasAppeared(double width, double height) {
    // The size is kept even while the map is not shown, because appeared() builds with it.
    mapCanvasWidth_ = width;
    mapCanvasHeight_ = height;
    Q_EMIT layoutChanged();
    if (!isShown_)
        return;
    refreshTreemapIfNeeded(true, width, height);
    refreshSunburstIfNeeded(true);
    // Places the segments already at hand for this canvas, without waiting for the build just
    // started.
    if (visualizationMode_ == VisualizationMode::sunburst)
        showSunburstElements();
}

void DiskMapWorkspaceView::canvasResized(double width, double height) {
    mapCanvasWidth_ = width;
    mapCanvasHeight_ = height;
    Q_EMIT layoutChanged();
    if (!isShown_)
        return;
    // Without force: the key holds the size in whole points, so sub-point jitter keeps the tiles.
    refreshTreemapIfNeeded(false, width, height);
    // Segments do not depend on the canvas size, so a resize just places them again, whereas
    // treemap tiles need a new layout.
    if (visualizationMode_ == VisualizationMode::sunburst)
        showSunburstElements();
}

void DiskMapWorkspaceView::setTreemapLabelBands(const TreemapLabelBands& bands) {
    if (bands == treemapLabelBands_)
        return;
    treemapLabelBands_ = bands;
    // No force is needed: the bands are part of the treemap key, so the changed value is noticed
    // there.
    if (isShown_)
        refreshTreemapIfNeeded(false, mapCanvasWidth_, mapCanvasHeight_);
}

void DiskMapWorkspaceView::visualizationModeDidSet(VisualizationMode mode) {
    // Handling the same mode twice would cancel its build and throw its hover away for nothing.
    if (mode == handledMode_)
        return;
    handledMode_ = mode;
    // Raises the generations before the reset below, so a late result of the mode being left is
    // dropped.
    cancelBuilds();
    clearHover();
    const bool toTreemap = mode == VisualizationMode::treemap;
    log([toTreemap] {
        return std::string("visualization switch mode=") + (toTreemap ? "treemap" : "sunburst");
    });
    if (toTreemap) {
        // Just the mode being left is cleared. The one being entered was cleared when it was left,
        // so its refresh is forced.
        resetSunburstCache();
        if (isShown_)
            refreshTreemapIfNeeded(true, mapCanvasWidth_, mapCanvasHeight_);
    } else {
        resetTreemapCache();
        if (isShown_)
            refreshSunburstIfNeeded(true);
    }
    Q_EMIT layoutChanged();
}

// ---- Following the slices

void DiskMapWorkspaceView::sliceDidSet(const QObject*) {
    // The changed object is ignored: everything is dropped and taken again from the current
    // slices. Old connections go before the new ones are made, and while the map is shown
    // appeared() serves as the full reload.
    unfollowSlices();
    cancelBuilds();
    resetTreemapCache();
    resetSunburstCache();
    clearHover();
    followSlices();
    if (isShown_)
        appeared();
}

void DiskMapWorkspaceView::followSlices() {
    ScanSlice* slice = scan();
    // Nothing is connected until the scan, the onboarding and the settings slice are all set,
    // which lets the lambdas below count on them.
    if (slice == nullptr || onboarding_ == nullptr || settingsSlice_ == nullptr)
        return;
    // Two kinds of reaction: a look at the current folder is deferred until related changes are
    // complete, while plain state changes are announced at once.
    const auto followNode = [this] { scheduleFollowCurrentNode(); };
    const auto stateChanged = [this] {
        Q_EMIT layoutChanged();
        Q_EMIT coachMarkChanged();
    };
    // The root's signal is connected twice on purpose: views learn about the new state
    // immediately, and the rebuild follows with the deferred look.
    connections_ = {
        connect(slice, &ScanSlice::diskMapRootNodeChanged, this, followNode),
        connect(slice, &ScanSlice::diskMapRootNodeChanged, this, stateChanged),
        connect(slice, &ScanSlice::diskMapIndexByPathChanged, this, followNode),
        connect(slice, &ScanSlice::diskMapCurrentPathChanged, this, followNode),
        connect(slice, &ScanSlice::latestSessionChanged, this, [this] { followLatestSession(); }),
        connect(slice, &ScanSlice::isScanPostProcessingChanged, this, stateChanged),
        connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged, this,
                [this] { Q_EMIT coachMarkChanged(); }),
        // Queued: the language is applied after the preference has been announced.
        connect(
            settingsSlice_, &SettingsSlice::appLanguagePreferenceChanged, this,
            [this] { languageChanged(); }, Qt::QueuedConnection),
    };
    if (Settings* settings = settingsStore())
        for (const std::string_view key : {shareKey, cutStyleKey, gapScaleKey})
            settingsObservations_.push_back(settings->observe(
                std::string(key), [this](const std::string& changedKey, const auto&) {
                    // Settings calls on the thread that wrote; the state lives on this one.
                    QMetaObject::invokeMethod(
                        this, [this, changedKey] { settingChanged(changedKey); },
                        Qt::AutoConnection);
                }));
    // Picks up values written before the observers above were in place.
    readSettings();
}

void DiskMapWorkspaceView::languageChanged() {
    Q_EMIT coachMarkChanged();
    // The elements' texts are made with the layouts.
    if (!isShown_)
        return;
    // The language is not part of either cache key, so without force the old texts would stay.
    refreshTreemapIfNeeded(true, mapCanvasWidth_, mapCanvasHeight_);
    refreshSunburstIfNeeded(true);
}

void DiskMapWorkspaceView::unfollowSlices() {
    // followSlices() overwrites this list. Handles not disconnected first would be lost, and the
    // signals of a replaced slice would keep arriving.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    settingsObservations_.clear();
}

void DiskMapWorkspaceView::scheduleFollowCurrentNode() {
    // The tree, its index and the breadcrumb change one after the other: look once all are set.
    if (followCurrentNodeScheduled_)
        return;
    // Merges a burst of signals into one look: root, index and path changing in the same pass post
    // a single task.
    followCurrentNodeScheduled_ = true;
    postToMain(this, [this] {
        // Cleared before the look, so that a change raised during it can schedule the next one.
        followCurrentNodeScheduled_ = false;
        followCurrentNode();
    });
}

void DiskMapWorkspaceView::followCurrentNode() {
    if (!isShown_)
        return;
    const FollowedNode next = followedNode();
    if (next == followed_)
        return;
    // Moving to another folder forces a build. In the same folder a new size, child count or tree
    // revision already changes the cache key, so the unforced refresh finds it.
    const bool moved = next.path != followed_.path;
    followed_ = next;
    refreshTreemapIfNeeded(moved, mapCanvasWidth_, mapCanvasHeight_);
    refreshSunburstIfNeeded(moved);
    Q_EMIT layoutChanged();
}

// Copies the values that matter instead of keeping the node, whose tree may be replaced before the
// next comparison. Without a node the path is empty.
DiskMapWorkspaceView::FollowedNode DiskMapWorkspaceView::followedNode() const {
    FollowedNode followed;
    if (const ScanSlice* slice = scan())
        followed.treeRevision = slice->diskMapRevision();
    if (const DiskMapNode* node = currentNode()) {
        followed.path = node->path;
        followed.sizeInBytes = node->sizeInBytes;
        followed.childrenCount = static_cast<std::int64_t>(node->children.size());
    }
    return followed;
}

void DiskMapWorkspaceView::followLatestSession() {
    const auto& session = scan()->latestSession();
    const std::optional<UUID> id = session ? std::optional(session->id) : std::nullopt;
    // The signal may announce the same session again; comparing identifiers avoids a rebuild then.
    // No session counts as a value of its own, so losing the session is a change as well.
    if (id == followedSessionID_)
        return;
    followedSessionID_ = id;
    if (!isShown_)
        return;
    scan()->prepareDiskMapIfNeeded();
    // Forced, because the folder of a new session may match the former one in path, size and child
    // count.
    refreshTreemapIfNeeded(true, mapCanvasWidth_, mapCanvasHeight_);
    refreshSunburstIfNeeded(true);
}

// ---- Settings

QString DiskMapWorkspaceView::topLevelCutStyleRawValueText() const {
    return QString::fromStdString(topLevelCutStyleRawValue_);
}

// Copies the three stored values into members and emits settingsChanged once if at least one
// differs. Repeated calls are therefore quiet, which matters since observers and normalizing both
// come through here.
void DiskMapWorkspaceView::readSettings() {
    const Settings* settings = settingsStore();
    if (settings == nullptr)
        return;
    const DiskMapSettings stored = readDiskMapSettings(*settings);
    const double share = stored.minimumVisibleSharePercent;
    const std::string& cutStyle = stored.topLevelCutStyleRawValue;
    const double gapScale = stored.treemapGapScale;
    // Exact comparison: NaN never reaches here, and infinities compare equal to themselves.
    if (share == minimumVisibleSharePercent_ && cutStyle == topLevelCutStyleRawValue_ &&
        gapScale == treemapGapScale_)
        return;
    minimumVisibleSharePercent_ = share;
    topLevelCutStyleRawValue_ = cutStyle;
    treemapGapScale_ = gapScale;
    Q_EMIT settingsChanged();
}

void DiskMapWorkspaceView::settingChanged(const std::string& key) {
    // The old values are taken before reading, so that the branches below can tell whether the
    // announced key really changed its value.
    const double share = minimumVisibleSharePercent_;
    const double gapScale = treemapGapScale_;
    const std::string cutStyle = topLevelCutStyleRawValue_;
    readSettings();
    // While settings are being normalized, their own writes arrive here. Reacting to them would
    // normalize again from within and start a build for every write.
    if (isNormalizing_ || !isShown_)
        return;
    // The share decides what is grouped in both layouts, so both refreshes are called and the one
    // for the inactive mode returns at once.
    if (key == shareKey && share != minimumVisibleSharePercent_) {
        normalizeDiskMapSettings();
        refreshTreemapIfNeeded(true, mapCanvasWidth_, mapCanvasHeight_);
        refreshSunburstIfNeeded(true);
    } else if (key == gapScaleKey && gapScale != treemapGapScale_) {
        normalizeDiskMapSettings();
        // The gaps belong to the treemap alone, so the sunburst is left as it is.
        refreshTreemapIfNeeded(true, mapCanvasWidth_, mapCanvasHeight_);
    } else if (key == cutStyleKey && cutStyle != topLevelCutStyleRawValue_) {
        // The cut style is not in the sunburst key, so the refresh has to be forced.
        refreshSunburstIfNeeded(true);
    }
}

// No member is updated here; for an observed key the new value comes back through
// settingChanged().
void DiskMapWorkspaceView::writeDouble(std::string_view key, double value) {
    if (Settings* settings = settingsStore())
        settings->setDouble(std::string(key), value);
}

void DiskMapWorkspaceView::normalizeDiskMapSettings() {
    Settings* settings = settingsStore();
    if (settings == nullptr)
        return;
    // The writes come back through the observers; the caller refreshes once after them.
    isNormalizing_ = true;
    // The namespace is needed: unqualified, the name would find this member, which takes no
    // argument.
    const bool changed = kelvane::normalizeDiskMapSettings(*settings);
    isNormalizing_ = false;
    if (changed) {
        readSettings();
        Q_EMIT settingsChanged();
    }
}

// The threshold is taken from the size of the given folder and not of the whole disk. The builds
// and the tab's caption both use this method, so the figure shown is the one applied.
std::int64_t DiskMapWorkspaceView::minimumVisibleBytes(const DiskMapNode& node) const {
    return kelvane::minimumVisibleBytes(minimumVisibleShareFraction(minimumVisibleSharePercent_),
                                        node.sizeInBytes);
}

// ---- Refresh

void DiskMapWorkspaceView::refreshTreemapIfNeeded(bool force, double width, double height) {
    // Callers may refresh both modes without asking which is on show; the inactive one leaves
    // here, and its cache stays untouched.
    if (visualizationMode_ != VisualizationMode::treemap)
        return;
    const DiskMapNode* node = currentNode();
    // With no folder to show, tiles of the former one must not remain on the canvas.
    if (node == nullptr) {
        resetTreemapCache();
        return;
    }
    // Written as a negation so that a NaN side is refused as well. A canvas not laid out yet also
    // ends here, leaving the tiles and their key as they were.
    if (!(width > minimumCanvasSide && height > minimumCanvasSide))
        return;
    // Holds the inputs that decide whether the tiles are still right. A new input has to be added
    // here, or its changes have to force the refresh as the language does. The revision catches
    // changes deeper in the tree that leave this folder's size and child count equal.
    DiskMapTreemapCacheKey key{
        node->path,
        node->sizeInBytes,
        static_cast<std::int64_t>(node->children.size()),
        minimumVisibleShareFraction(minimumVisibleSharePercent_),
        effectiveTreemapGapScale(treemapGapScale_),
        roundedCanvasSide(width),
        roundedCanvasSide(height),
        scan()->diskMapRevision(),
        treemapLabelBands_,
    };
    // The cached key belongs to the tiles on show, not to a build under way, so asking again
    // before a build is applied starts it over.
    if (!force && cachedTreemapKey_ == key)
        return;
    startTreemapBuild(*node, std::move(key));
}

void DiskMapWorkspaceView::refreshSunburstIfNeeded(bool force) {
    if (visualizationMode_ != VisualizationMode::sunburst)
        return;
    const DiskMapNode* node = currentNode();
    if (node == nullptr) {
        resetSunburstCache();
        return;
    }
    // The canvas size is left out: it affects the placing of the elements, not the segments.
    DiskMapSunburstCacheKey key{
        node->path,
        node->sizeInBytes,
        static_cast<std::int64_t>(node->children.size()),
        minimumVisibleShareFraction(minimumVisibleSharePercent_),
        scan()->diskMapRevision(),
    };
    if (!force && cachedSunburstKey_ == key)
        return;
    log([&] {
        return std::string("sunburst refresh force=") + (force ? "true" : "false") +
               " root=" + node->path + " children=" + std::to_string(node->children.size()) +
               " cached=" + (cachedSunburstKey_ ? cachedSunburstKey_->rootPath : "nil");
    });
    startSunburstBuild(*node, std::move(key));
}

void DiskMapWorkspaceView::startTreemapBuild(const DiskMapNode& node, DiskMapTreemapCacheKey key) {
    // Cancelling saves work but cannot recall a result already posted; the generation below takes
    // care of that one.
    if (treemapBuildTask_)
        treemapBuildTask_->cancel();
    // With build 4 still running, this one becomes 5, and when 4 arrives applyTreemapBuild() sees
    // that it is not 5 and drops it.
    const std::uint64_t generation = ++treemapGeneration_;
    const std::int64_t minimumBytes = minimumVisibleBytes(node);
    log([&] {
        return "treemap build start root=" + key.rootPath +
               " rootChildren=" + std::to_string(node.children.size()) +
               " rootBytes=" + std::to_string(std::max<std::int64_t>(key.rootSizeInBytes, 0)) +
               " minVisibleBytes=" + std::to_string(std::max<std::int64_t>(minimumBytes, 1)) +
               " canvas=" + std::to_string(static_cast<std::int64_t>(key.width)) + "x" +
               std::to_string(static_cast<std::int64_t>(key.height));
    });
    // Holds the published tree, of which `node` is a part, for as long as the build reads it.
    std::shared_ptr<const DiskMapNode> tree(scan()->diskMapRootNode(), &node);
    // The inputs are copied or moved into the task, so the worker does not read members that the
    // main thread may change meanwhile.
    treemapBuildTask_ = scan()->taskPool().submit(
        [this, tree = std::move(tree), key = std::move(key), generation, minimumBytes,
         texts = elementTexts(),
         locale = unicode::systemLocaleIdentifier()](std::stop_token stop) mutable {
            TreemapBuildResult result = buildTreemapTiles(
                *tree, minimumBytes, key.width, key.height, key.gapScale, locale, key.labelBands);
            // Checked between the stages, so a cancelled build skips making the elements and, at
            // the second check, posting them.
            if (stop.stop_requested())
                return;
            // Held by a shared pointer so that the posted closure can be copied without copying
            // the tiles.
            auto build = std::make_shared<DiskMapTreemapBuild>(
                prepareTreemapBuild(generation, std::move(key), std::move(result), texts));
            if (stop.stop_requested())
                return;
            postToMain(this, [this, build] { applyTreemapBuild(std::move(*build)); });
        });
}

void DiskMapWorkspaceView::startSunburstBuild(const DiskMapNode& node,
                                              DiskMapSunburstCacheKey key) {
    if (sunburstBuildTask_)
        sunburstBuildTask_->cancel();
    const std::uint64_t generation = ++sunburstGeneration_;
    const std::int64_t minimumBytes = minimumVisibleBytes(node);
    log([&] {
        return "sunburst build start root=" + key.rootPath +
               " rootChildren=" + std::to_string(node.children.size()) +
               " rootBytes=" + std::to_string(std::max<std::int64_t>(key.rootSizeInBytes, 0));
    });
    // Points at the folder but shares ownership of the root, so a newly published tree cannot free
    // the nodes in the middle of the build.
    std::shared_ptr<const DiskMapNode> tree(scan()->diskMapRootNode(), &node);
    // The canvas size is the one at the start of the build. It may differ by the time the result
    // arrives, which applySunburstBuild() checks.
    sunburstBuildTask_ = scan()->taskPool().submit(
        [this, tree = std::move(tree), key = std::move(key), generation, minimumBytes,
         texts = elementTexts(), locale = unicode::systemLocaleIdentifier(),
         width = mapCanvasWidth_, height = mapCanvasHeight_](std::stop_token stop) mutable {
            SunburstBuildResult result = buildSunburstSegments(*tree, minimumBytes, locale);
            if (stop.stop_requested())
                return;
            auto build = std::make_shared<DiskMapSunburstBuild>(prepareSunburstBuild(
                generation, std::move(key), std::move(result), texts, width, height));
            if (stop.stop_requested())
                return;
            postToMain(this, [this, build] { applySunburstBuild(std::move(*build)); });
        });
}

DiskMapTreemapBuild DiskMapWorkspaceView::prepareTreemapBuild(std::uint64_t generation,
                                                              DiskMapTreemapCacheKey key,
                                                              TreemapBuildResult result,
                                                              const DiskMapElementTexts& texts) {
    // Made from the tiles before the result is moved away in the return. Called from the task,
    // this keeps the making of texts off the main thread.
    std::vector<DiskMapElement> elements = treemapElements(result.tiles, texts);
    return {generation, std::move(key), std::move(result), std::move(elements)};
}

DiskMapSunburstBuild DiskMapWorkspaceView::prepareSunburstBuild(
    std::uint64_t generation, DiskMapSunburstCacheKey key, SunburstBuildResult result,
    const DiskMapElementTexts& texts, double canvasWidth, double canvasHeight) {
    std::vector<DiskMapElement> elements = sunburstElements(result.segments, texts);
    // Both lists are kept: the placed one can be shown at once, and the unplaced one is the source
    // for placing again after a resize.
    std::vector<DiskMapElement> placed = placedSunburstElements(
        elements, canvasWidth, canvasHeight, sunburstDepthCount(result.segments));
    return {generation,        std::move(key), std::move(result), std::move(elements),
            std::move(placed), canvasWidth,    canvasHeight};
}

void DiskMapWorkspaceView::applyTreemapBuild(DiskMapTreemapBuild build) {
    // Another build or a cancellation has raised the generation since, so this result describes an
    // outdated state and must not touch the cache.
    if (build.generation != treemapGeneration_)
        return;
    treemap_ = std::move(build.result);
    // Set together with the tiles, so that key and tiles describe the same layout.
    cachedTreemapKey_ = std::move(build.key);
    if (const ScanSlice* slice = scan())
        slice->diskMapDiagnostics().treemapBuildDoneProbe(
            diagnosticsLabel, cachedTreemapKey_->rootPath, treemap_.tiles, treemap_.colors);
    // The list is shared with the sunburst, so it is filled just while the treemap is the current
    // mode.
    if (visualizationMode_ == VisualizationMode::treemap) {
        elements_->setElements(std::move(build.elements));
        elementsMode_ = VisualizationMode::treemap;
    }
    Q_EMIT layoutChanged();
    Q_EMIT coachMarkChanged();
}

void DiskMapWorkspaceView::applySunburstBuild(DiskMapSunburstBuild build) {
    if (build.generation != sunburstGeneration_)
        return;
    sunburst_ = std::move(build.result);
    cachedSunburstKey_ = std::move(build.key);
    sunburstElements_ = std::move(build.elements);
    sunburstBuildTask_.reset();
    if (visualizationMode_ == VisualizationMode::sunburst) {
        // The sizes are copies of the same stored members, so exact comparison works: they are
        // equal unless the canvas was resized during the build. In that case the elements are
        // placed again for the new size.
        if (build.placedWidth == mapCanvasWidth_ && build.placedHeight == mapCanvasHeight_) {
            elements_->setElements(std::move(build.placedElements));
            elementsMode_ = VisualizationMode::sunburst;
        } else {
            showSunburstElements();
        }
    }
    Q_EMIT layoutChanged();
    Q_EMIT coachMarkChanged();
    // Comes after the segments are on show, so the rings first appear with what is loaded. If the
    // expansion changes the tree, the slice's signals lead to a further build.
    if (ScanSlice* slice = scan()) {
        slice->diskMapDiagnostics().sunburstBuildDoneProbe(
            diagnosticsLabel, cachedSunburstKey_->rootPath, sunburst_.segments,
            sunburst_.segmentIndicesByDepth, sunburst_.colors);
        // Loads the folders the rings would show that the map has not expanded yet.
        slice->ensureDiskMapExpanded(cachedSunburstKey_->rootPath, expansionDepth);
    }
}

void DiskMapWorkspaceView::resetTreemapCache() {
    // Logged before clearing, so the counts are those of the layout being dropped.
    log([this] {
        return "resetTreemapCache tiles=" + std::to_string(treemap_.tiles.size()) +
               " colors=" + std::to_string(treemap_.colors.size());
    });
    treemap_ = {};
    cachedTreemapKey_.reset();
    // Does nothing when the list holds sunburst elements, so clearing the unused treemap cannot
    // blank the other mode.
    clearElementsOf(VisualizationMode::treemap);
    Q_EMIT layoutChanged();
}

void DiskMapWorkspaceView::resetSunburstCache() {
    log([this] {
        return "resetSunburstCache segments=" + std::to_string(sunburst_.segments.size()) +
               " depthBuckets=" + std::to_string(sunburst_.segmentIndicesByDepth.size()) +
               " colors=" + std::to_string(sunburst_.colors.size());
    });
    sunburst_ = {};
    cachedSunburstKey_.reset();
    // The unplaced elements have to go as well, or the next resize would bring the old segments
    // back through showSunburstElements().
    sunburstElements_.clear();
    clearElementsOf(VisualizationMode::sunburst);
    Q_EMIT layoutChanged();
}

// Stops both modes, whichever is on show. The task handles are kept, so that the destructor can
// still wait for them.
void DiskMapWorkspaceView::cancelBuilds() {
    // A result already on its way is dropped by the raised generation.
    for (auto* task : {&treemapBuildTask_, &sunburstBuildTask_})
        if (*task)
            (*task)->cancel();
    ++treemapGeneration_;
    ++sunburstGeneration_;
}

// Places the kept elements for the present canvas size without a build. Called before any sunburst
// build has been applied, it works on an empty list.
void DiskMapWorkspaceView::showSunburstElements() {
    elements_->setElements(placedSunburstElements(sunburstElements_, mapCanvasWidth_,
                                                  mapCanvasHeight_,
                                                  sunburstDepthCount(sunburst_.segments)));
    elementsMode_ = VisualizationMode::sunburst;
}

void DiskMapWorkspaceView::clearElementsOf(VisualizationMode mode) {
    // An empty elementsMode_ differs from either mode, so a list that nobody has filled is left
    // alone too.
    if (elementsMode_ != mode)
        return;
    elements_->setElements({});
    elementsMode_.reset();
}

// ---- Hover

void DiskMapWorkspaceView::hover(double x, double y) {
    // The point is kept even when nothing lies under it, so the hover counts as active anywhere on
    // the canvas.
    hoverCanvasPoint_ = std::pair(x, y);
    const DiskMapNodeSnapshot* hit = nullptr;
    if (visualizationMode_ == VisualizationMode::treemap) {
        if (const auto index = hitTestTreemapTile(treemap_.tiles, x, y))
            hit = &treemap_.tiles[*index].node;
        // Paths are kept as copies because the tiles can be replaced while the pointer rests.
        // Setting one mode's path clears the other's, so at most one of the two is set.
        hoveredTilePath_ = hit ? std::optional(hit->path) : std::nullopt;
        hoveredSunburstPath_.reset();
    } else {
        if (const auto index =
                hitTestSunburstSegment(x, y, mapCanvasWidth_, mapCanvasHeight_, sunburst_.segments,
                                       sunburst_.segmentIndicesByDepth))
            hit = &sunburst_.segments[*index].node;
        hoveredSunburstPath_ = hit ? std::optional(hit->path) : std::nullopt;
        hoveredTilePath_.reset();
    }
    // The snapshot carries what was drawn; the resolved node gives the hover card the tree's own
    // data where the tree has it.
    hoveredDiskMapNode_ = hit ? resolveDiskMapNode(*hit) : nullptr;
    Q_EMIT hoverChanged();
}

void DiskMapWorkspaceView::hoverEnded() {
    clearHover();
}

void DiskMapWorkspaceView::clearHover() {
    // Mode switches and slice changes call this whether or not the pointer is over the map, so it
    // signals only if something was set.
    if (!hoverCanvasPoint_ && !hoveredDiskMapNode_ && !hoveredTilePath_ && !hoveredSunburstPath_)
        return;
    hoverCanvasPoint_.reset();
    hoveredDiskMapNode_.reset();
    hoveredTilePath_.reset();
    hoveredSunburstPath_.reset();
    Q_EMIT hoverChanged();
}

QString DiskMapWorkspaceView::hoveredPathText() const {
    if (hoveredTilePath_)
        return textOf(*hoveredTilePath_);
    if (hoveredSunburstPath_)
        return textOf(*hoveredSunburstPath_);
    return {};
}

std::shared_ptr<const DiskMapNode>
DiskMapWorkspaceView::resolveDiskMapNode(const DiskMapNodeSnapshot& node) const {
    // Goes from the path through the index to the node. The returned pointer shares ownership of
    // the whole tree, so a hover card can keep it after the slice has moved on.
    if (const ScanSlice* slice = scan())
        if (const auto& index = slice->diskMapIndexByPath())
            if (const auto positions = index->find(node.path))
                if (const DiskMapNode* found = slice->diskMapNode(*positions))
                    return std::shared_ptr<const DiskMapNode>(slice->diskMapRootNode(), found);
    // For an element without an entry in the tree a node without children is made from the
    // snapshot. The result is therefore never null, which openDiskMapSnapshot() relies on.
    return std::make_shared<const DiskMapNode>(node.path, node.name, node.sizeInBytes, node.kind,
                                               node.modifiedAt, std::vector<DiskMapNode>{},
                                               node.isSynthetic, true);
}

// ---- Actions

void DiskMapWorkspaceView::selectPath(const QString& path) {
    // The element keeps the path's bytes, which the shown text may have lost.
    if (const DiskMapElement* element = elementWithDisplayPath(path))
        selectDiskMapPath(element->path);
}

void DiskMapWorkspaceView::selectDiskMapPath(const std::string& path) {
    ScanSlice* slice = scan();
    if (slice == nullptr)
        return;
    const auto& index = slice->diskMapIndexByPath();
    // A path unknown to the index is ignored, so the selection cannot name something outside the
    // tree.
    if (!index || index->empty() || !index->contains(path))
        return;
    slice->setDiskMapSelectedPath(path);
}

void DiskMapWorkspaceView::openElement(int index) {
    const auto& elements = elements_->elements();
    // The number comes from the view and may be stale after the elements were replaced.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
        return;
    // The row leads to a path and the path to the drawn snapshot, so a row with no match in the
    // current layout opens nothing.
    if (const DiskMapNodeSnapshot* node =
            drawnSnapshot(elements[static_cast<std::size_t>(index)].path))
        openDiskMapSnapshot(*node);
}

void DiskMapWorkspaceView::openDiskMapSnapshot(const DiskMapNodeSnapshot& node) {
    ScanSlice* slice = scan();
    if (slice == nullptr)
        return;
    const auto& index = slice->diskMapIndexByPath();
    if (!index || index->empty() || !index->contains(node.path))
        return;
    // A grouped node stands for several items and is no folder to enter, so it is just selected
    // below.
    if (!isGroupedDiskMapNode(node)) {
        // A folder the map has not loaded yet shows no children: the slice loads it, then
        // shows it.
        const auto treeNode = resolveDiskMapNode(node);
        if (treeNode->kind == FileNodeKind::directory && !treeNode->childrenLoaded) {
            // The slice takes over from here, hence the return: the selection at the end is
            // skipped.
            slice->openDiskMapNode(node.path);
            return;
        }
        // A folder with children becomes the current one through its chain from the root and is
        // then selected. A file or an empty folder has a count of 0, so the map stays where it is
        // and just the selection moves.
        if (node.childrenCount != 0)
            if (auto chain = slice->diskMapPathChain(node.path))
                slice->setDiskMapCurrentPath(*chain);
    }
    slice->setDiskMapSelectedPath(node.path);
}

void DiskMapWorkspaceView::selectCurrentFolder() {
    if (const DiskMapNode* node = currentNode())
        selectDiskMapPath(node->path);
}

void DiskMapWorkspaceView::focusRoot() {
    if (ScanSlice* slice = scan())
        slice->resetDiskMapNavigation();
}

// Searches the layout of the current mode. The pointer leads into that layout and is valid until a
// build is applied or the cache is reset.
const DiskMapNodeSnapshot* DiskMapWorkspaceView::drawnSnapshot(const std::string& path) const {
    if (visualizationMode_ == VisualizationMode::treemap) {
        const auto tile = std::ranges::find(treemap_.tiles, path, &TreemapTile::id);
        return tile == treemap_.tiles.end() ? nullptr : &tile->node;
    }
    const auto segment = std::ranges::find(sunburst_.segments, path, &SunburstSegment::id);
    return segment == sunburst_.segments.end() ? nullptr : &segment->node;
}

// Compares the text as displayed, since that is what the view passes, and returns the first match.
// The pointer is valid until the elements are replaced.
const DiskMapElement* DiskMapWorkspaceView::elementWithDisplayPath(const QString& path) const {
    const auto& elements = elements_->elements();
    const auto element = std::ranges::find(elements, path, &DiskMapElement::displayPath);
    return element == elements.end() ? nullptr : &*element;
}

// ---- State read by the views

const DiskMapNode* DiskMapWorkspaceView::currentNode() const {
    const ScanSlice* slice = scan();
    if (slice == nullptr)
        return nullptr;
    if (const DiskMapNode* node = slice->currentDiskMapNode())
        return node;
    // Before a folder has been chosen the root stands in. It is null without a tree, so callers
    // have to check.
    return slice->diskMapRootNode().get();
}

qint64 DiskMapWorkspaceView::renderedElementCount() const {
    // Counts the built layout and not the element list, which may still be empty or belong to the
    // other mode.
    return static_cast<qint64>(visualizationMode_ == VisualizationMode::treemap
                                   ? treemap_.tiles.size()
                                   : sunburst_.segments.size());
}

bool DiskMapWorkspaceView::isAwaitingDiskMapPostProcessing() const {
    const ScanSlice* slice = scan();
    if (slice == nullptr || !slice->isScanPostProcessing())
        return false;
    const DiskMapNode* node = currentNode();
    // All conditions must hold: a synthetic folder without children, nothing drawn, and
    // post-processing under way. A real folder, or a single drawn element, ends the waiting even
    // while post-processing goes on.
    return node != nullptr && node->isSynthetic && !node->hasChildren() &&
           renderedElementCount() == 0;
}

DiskMapWorkspaceView::ContentState DiskMapWorkspaceView::contentState() const {
    // Asked before the empty check, because nothing is drawn in either case and the map would
    // otherwise be called empty while it is still loading.
    if (isAwaitingDiskMapPostProcessing())
        return ContentState::loading;
    if (renderedElementCount() == 0)
        return ContentState::empty;
    return visualizationMode_ == VisualizationMode::treemap ? ContentState::treemap
                                                            : ContentState::sunburst;
}

// ---- Coach mark

bool DiskMapWorkspaceView::hasCoachMark() const {
    const ScanSlice* slice = scan();
    if (slice == nullptr || onboarding_ == nullptr || !slice->diskMapRootNode())
        return false;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    if (!onboarding.isTipsEnabled || isAwaitingDiskMapPostProcessing() ||
        onboarding.seenStepIDs.contains(GuidedOnboardingStepID::diskMap))
        return false;
    // An active coach mark settles the matter: this one shows only if it is the active one, so two
    // never compete. With none active, it shows once the storage cleanup step has been seen; the
    // disk map step was already found unseen above.
    if (onboarding.activeCoachMarkID)
        return *onboarding.activeCoachMarkID == GuidedOnboardingCoachMarkID::diskMapInspect;
    return onboarding.seenStepIDs.contains(GuidedOnboardingStepID::storageCleanupWorkflow);
}

QString DiskMapWorkspaceView::coachMarkTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString()
                            : QString::fromStdString(texts->localizedString(
                                  "disk_map.onboarding.inspect.title", "Inspect the map first"));
}

QString DiskMapWorkspaceView::coachMarkBody() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    // The wording has to match the arrangement, details under the map or to its right.
    if (detailsBelowMap())
        return QString::fromStdString(texts->localizedString(
            "disk_map.onboarding.inspect.body_below",
            "Select a large segment to see details below the map. Double-click a folder to go "
            "deeper, then add only a specific item to the cleanup list."));
    return QString::fromStdString(texts->localizedString(
        "disk_map.onboarding.inspect.body",
        "Select a large segment to see details on the right. Double-click a folder to go deeper, "
        "then add only a specific item to the cleanup list."));
}

QString DiskMapWorkspaceView::coachMarkProgressText() const {
    // The tour here has a single step; if no progress text is given for it, the result is empty.
    return QString::fromStdString(kelvane::coachMarkProgressText(1, 1).value_or(std::string()));
}

QString DiskMapWorkspaceView::coachMarkSkipTitle() const {
    LocalizationLookup* texts = lookup();
    // The skip action is dereferenced unchecked, so the set made with false has to contain one.
    // The same goes for the done action below, while close is a plain member.
    return texts == nullptr
               ? QString()
               : QString::fromStdString(makeCoachMarkActionSet(false, *texts).skip->title);
}

QString DiskMapWorkspaceView::coachMarkDoneTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr
               ? QString()
               : QString::fromStdString(makeCoachMarkActionSet(false, *texts).done->title);
}

QString DiskMapWorkspaceView::coachMarkCloseTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr
               ? QString()
               : QString::fromStdString(makeCoachMarkActionSet(false, *texts).close.title);
}

void DiskMapWorkspaceView::dismissCoachMark() {
    if (onboarding_ == nullptr)
        return;
    // Marked as seen before the active mark is cleared. In the other order hasCoachMark() could
    // fall through to its last rule and show the mark again for a moment.
    onboarding_->markOnboardingStepSeen(GuidedOnboardingStepID::diskMap);
    onboarding_->setActiveCoachMark(std::nullopt);
}

// ---- Helpers

LocalizationLookup* DiskMapWorkspaceView::lookup() const {
    return localization_ == nullptr ? nullptr : &localization_->lookup();
}

Settings* DiskMapWorkspaceView::settingsStore() const {
    return settingsSlice_ == nullptr ? nullptr : &settingsSlice_->settingsStore();
}

// Called while a build is being started, so the worker gets finished texts and does not use the
// lookup itself.
DiskMapElementTexts DiskMapWorkspaceView::elementTexts() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? DiskMapElementTexts{} : diskMapElementTexts(*texts);
}

// Takes a function rather than a string, so that callers need not put the text together up front;
// without a scan it is never called.
void DiskMapWorkspaceView::log(const std::function<std::string()>& detail) const {
    if (const ScanSlice* slice = scan())
        slice->diskMapDiagnostics().memoryProbe(diagnosticsLabel, detail);
}

} // namespace kelvane
