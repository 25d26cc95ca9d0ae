/*
 * Turns the collector's slices into what the bar displays, and the bar's clicks and drops into
 * calls on those slices. Setting a slice drops the old connections, follows the new set and
 * refreshes; later changes come back through refresh, which derives the workflow state, rebuilds
 * the chips, error lines and tip, and then announces the outputs. Colours, titles and the primary
 * action switch on that stored state, while counts and permissions are read live from the slices.
 * Nearly everything depends on hasSlices, so an incomplete set leaves the bar empty and its
 * actions without effect.
 */
#include "Kelvane/Shell/RootShell/GlobalCollectorBarPresenter.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/CoachMarkSteps.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Settings.h"
#include "Support/StringFormat.h"

#include <QMetaObject>
#include <algorithm>

namespace kelvane {

namespace {

using Kind = CollectorWorkflowState::Kind;
using CoachMark = GuidedOnboardingCoachMarkID;
using Step = GuidedOnboardingStepID;
constexpr auto collectorStep = Step::collector;

// Bytes that are not valid UTF-8 become replacement characters, so the result is for display and
// comparison and must not be turned back into a path.
QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

bool offersType(const QStringList& formats, std::string_view mimeType) {
    return formats.contains(
        QString::fromLatin1(mimeType.data(), static_cast<qsizetype>(mimeType.size())));
}

Settings* settingsOf(const SettingsSlice* settings) {
    return settings != nullptr ? &settings->settingsStore() : nullptr;
}

// The tips of the Disk Analysis flow that the collector's tip may follow before the flow's own
// step has been seen.
bool isAnalysisFlowCoachMark(const std::optional<CoachMark>& coachMark) {
    // An empty optional is unequal to every enumerator, so having no active tip gives false.
    return coachMark == CoachMark::scanSource || coachMark == CoachMark::scanStart ||
           coachMark == CoachMark::diskMapInspect || coachMark == CoachMark::largestFilters ||
           coachMark == CoachMark::largestSelection;
}

Step stepOfTab(const std::string& tabRawValue) {
    if (tabRawValue == "diskMap")
        return Step::diskMap;
    if (tabRawValue == "largest")
        return Step::largest;
    // Any other stored value, including the "scan" default, counts as the scan step.
    return Step::scan;
}

} // namespace

// Defined in this file so that the settings store's observation type is needed only here.
struct GlobalCollectorBarPresenter::SettingsObservation {
    Settings::Observation token;
};

GlobalCollectorBarPresenter::GlobalCollectorBarPresenter(QObject* parent)
    : QObject(parent), tip_(this) {
    // The coach mark is held back while a confirmation is presented, so a change in the pending
    // action has to re-evaluate the bar.
    connect(&confirmation_, &CleanupConfirmationPresenter::pendingCleanupActionChanged, this,
            &GlobalCollectorBarPresenter::refresh);
}

// Defaulted here, where SettingsObservation is complete, because the unique_ptr holding it must be
// able to delete it.
GlobalCollectorBarPresenter::~GlobalCollectorBarPresenter() = default;

// ---- Inputs

void GlobalCollectorBarPresenter::sliceDidSet(const QObject*) {
    // The argument is not read: whichever slice was set, all connections are dropped and made
    // again. Without the disconnect each call would add a second set, and one change would refresh
    // the bar several times.
    connections_.disconnectAll();
    tabObservation_.reset();
    confirmation_.setCleanup(cleanup_);
    confirmation_.setLocalization(localization_);
    followSlices();
    refresh();
}

void GlobalCollectorBarPresenter::followSlices() {
    // Nothing is followed until the set is complete, since the lines below dereference the slices
    // without further checks. Setting the last one comes through here again and connects them all.
    if (!hasSlices())
        return;
    const auto changed = [this] { refresh(); };
    CleanupSlice* cleanup = cleanup_;
    connections_.followModel(cleanup->collectorNodes(), this, changed);
    connections_.followModel(cleanup->cleanupErrorMessages(), this, changed);
    connections_.add(connect(cleanup, &CleanupSlice::collectorTotalBytesChanged, this, changed));
    connections_.add(connect(cleanup, &CleanupSlice::isCleanupRunningChanged, this, changed));
    connections_.add(connect(cleanup, &CleanupSlice::cleanupStatusMessageChanged, this, changed));
    connections_.add(connect(cleanup, &CleanupSlice::undoMoveToastChanged, this, changed));
    connections_.add(connect(cleanup, &CleanupSlice::undoCountdownSecondsChanged, this, changed));
    connections_.add(connect(frame_, &FrameSlice::selectedDestinationChanged, this, changed));
    connections_.add(
        connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged, this, changed));
    // Queued: the language is applied after the preference has been announced.
    connections_.add(connect(settings_, &SettingsSlice::appLanguagePreferenceChanged, this, changed,
                             Qt::QueuedConnection));
    if (Settings* settings = settingsOf(settings_)) {
        tabObservation_ = std::make_unique<SettingsObservation>();
        // A write on another thread reaches the bar on its own.
        tabObservation_->token =
            settings->observe(std::string(storageCleanupTabKey),
                              [this](const std::string&, const std::optional<SettingsValue>&) {
                                  // Called on the presenter's own thread, the refresh runs at
                                  // once; from another thread it is queued to this one, because
                                  // refresh touches models and emits signals that belong here.
                                  QMetaObject::invokeMethod(this, [this] { refresh(); });
                              });
    }
}

void GlobalCollectorBarPresenter::refresh() {
    if (hasSlices()) {
        CleanupSlice& cleanup = *cleanup_;
        const std::vector<FileNode>& nodes = cleanup.collectorNodes()->nodes();
        // The guardrail check is handed over as a callable, so derive decides whether it has to
        // run for the given running and empty flags.
        state_ = CollectorWorkflowState::derive(cleanup.isCleanupRunning(), nodes.empty(), [&] {
            return cleanup.cleanupGuardrailBlock(nodes, true);
        });
    } else {
        state_ = {Kind::empty, std::nullopt};
    }
    // state_ is settled before this point and outputsChanged comes last, so readers reacting to
    // the signal find the state, chips, error lines and tip all from the same refresh.
    refreshChips();
    refreshErrorLines();
    refreshCoachMark();
    Q_EMIT outputsChanged();
}

void GlobalCollectorBarPresenter::refreshChips() {
    std::vector<GlobalCollectorChip> chips;
    if (hasSlices()) {
        const std::vector<FileNode>& nodes = cleanup_->collectorNodes()->nodes();
        // Only the front of the list becomes chips, with a separate limit for the compact bar; a
        // shorter list is shown whole. Chip rows therefore match node indexes, which removeItem
        // relies on.
        const std::size_t shown =
            std::min(nodes.size(), isCompact() ? compactChipLimit : chipLimit);
        const InterfaceLocale locale = localization_->lookup().interfaceLocale();
        for (std::size_t index = 0; index < shown; ++index)
            chips.push_back({fromUtf8(nodes[index].path), fromUtf8(nodes[index].name),
                             fromUtf8(fileByteCountFormatter(nodes[index].sizeInBytes, locale))});
    }
    chips_.setChips(std::move(chips));
}

void GlobalCollectorBarPresenter::refreshErrorLines() {
    std::vector<QString> lines;
    if (hasSlices()) {
        const std::vector<QString>& errors = cleanup_->cleanupErrorMessages()->texts();
        // The lines are taken from the front: with three errors the compact bar shows only the
        // first, the full bar as many as errorLineLimit allows.
        const std::size_t shown = std::min(errors.size(), isCompact() ? 1 : errorLineLimit);
        lines.assign(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(shown));
    }
    // Also reached without slices, when the empty list clears lines left from before.
    errorLines_.setTexts(std::move(lines));
}

// ---- Reading the slices

bool GlobalCollectorBarPresenter::isCleanupRunning() const {
    return hasSlices() && cleanup_->isCleanupRunning();
}

qint64 GlobalCollectorBarPresenter::collectorCount() const {
    return !hasSlices() ? 0 : cleanup_->collectorNodes()->count();
}

bool GlobalCollectorBarPresenter::isOnDiskAnalysis() const {
    return hasSlices() && frame_->selectedDestination() == SidebarDestination::storageCleanup;
}

std::string GlobalCollectorBarPresenter::selectedStorageCleanupTabRawValue() const {
    const Settings* settings = settingsOf(settings_);
    const std::optional<std::string> stored =
        settings != nullptr ? settings->stringForKey(std::string(storageCleanupTabKey))
                            : std::nullopt;
    // Read from the store on each call and not kept, so a tab change is seen by the next reader. A
    // missing store or a missing value both mean "scan".
    return stored.value_or("scan");
}

bool GlobalCollectorBarPresenter::isCompact() const {
    // The bar is compact only on Disk Analysis with the disk map tab; the same stored tab has no
    // effect while another destination is selected.
    return isOnDiskAnalysis() && selectedStorageCleanupTabRawValue() == "diskMap";
}

bool GlobalCollectorBarPresenter::showsUndo() const {
    if (!hasSlices() || !cleanup_->hasUndoMoveToast())
        return false;
    // The workspace the move was made on shows the offer itself: Disk Analysis on Large Files.
    const SidebarDestination origin = cleanup_->undoMoveToast()->origin;
    // For a move made on Disk Analysis, the bar hides its offer there on the "largest" tab but
    // shows it on "diskMap" or "scan". For a move made on another destination, being on that
    // destination is enough to hide it.
    const bool shownByOrigin = frame_->selectedDestination() == origin &&
                               (origin != SidebarDestination::storageCleanup ||
                                selectedStorageCleanupTabRawValue() == "largest");
    return !shownByOrigin;
}

QString GlobalCollectorBarPresenter::undoSummaryText() const {
    return showsUndo() ? fromUtf8(undoOfferSummaryText(*cleanup_, localization_->lookup()))
                       : QString();
}

QString GlobalCollectorBarPresenter::undoButtonTitle() const {
    return text("largest.undo.button", "Undo");
}

void GlobalCollectorBarPresenter::undo() {
    // Checked again at the moment of the click, as the offer may have ended since the button was
    // drawn.
    if (canUndo())
        cleanup_->undoLastMoveToTrash();
}

QString GlobalCollectorBarPresenter::text(const char* key, const char* english) const {
    // Every title built through this helper is empty until the slices are set, as the lookup is
    // reached through localization_.
    if (!hasSlices())
        return {};
    return fromUtf8(localization_->lookup().localizedString(key, english));
}

std::string GlobalCollectorBarPresenter::displayPath() const {
    return state_.block ? state_.block->displayPath : std::string();
}

// ---- Surface

QColor GlobalCollectorBarPresenter::stateColor() const {
    const ColorScheme scheme = colorSchemeFor(dark_);
    switch (state_.kind) {
    case Kind::blocked:
        return systemColor(SystemColor::orange, scheme);
    case Kind::empty:
        return systemColor(SystemColor::blue, scheme);
    case Kind::ready:
        return diskMapMintColor(dark_);
    case Kind::running:
        return systemColor(SystemColor::teal, scheme);
    }
    // Each kind returns above; this line covers only a value outside the enumerators and gives the
    // same blue as the empty state.
    return systemColor(SystemColor::blue, scheme);
}

QColor GlobalCollectorBarPresenter::fillColor() const {
    const bool compact = isCompact();
    // White washes would glare in the dark scheme; there they stay faint.
    const QColor white(Qt::white);
    switch (state_.kind) {
    case Kind::empty:
        return withOpacity(white, dark_ ? 0.06 : 0.35);
    case Kind::ready:
        return withOpacity(white, dark_ ? 0.07 : (compact ? 0.40 : 0.38));
    case Kind::blocked:
    case Kind::running:
        // The kinds that ask for attention are tinted with their own colour instead of white.
        // stateColor already follows the light or dark scheme, so only the compact form changes
        // the opacity.
        return withOpacity(stateColor(), compact ? 0.12 : 0.10);
    }
    return white;
}

QColor GlobalCollectorBarPresenter::outlineColor() const {
    // A drag over the bar takes precedence over the state, so the accent outline shows even when
    // the bar is blocked or running.
    if (isDropTargeted_)
        return withOpacity(systemColor(SystemColor::accent, colorSchemeFor(dark_)), 0.8);
    const bool compact = isCompact();
    switch (state_.kind) {
    case Kind::empty:
        return withOpacity(QColor(Qt::white), dark_ ? 0.14 : 0.30);
    case Kind::ready:
        return withOpacity(stateColor(), compact ? 0.22 : 0.18);
    case Kind::blocked:
    case Kind::running:
        return withOpacity(stateColor(), compact ? 0.30 : 0.24);
    }
    return stateColor();
}

QColor GlobalCollectorBarPresenter::chipFillColor() const {
    return withOpacity(QColor(Qt::white), dark_ ? 0.08 : 0.48);
}

// ---- Header and bridge message

QString GlobalCollectorBarPresenter::title() const {
    return text("collector.title", "Collector");
}

QString GlobalCollectorBarPresenter::statusBadgeTitle() const {
    switch (state_.kind) {
    case Kind::empty:
        return text("collector.bridge.badge.empty", "Add Items");
    case Kind::ready:
        return text("collector.bridge.ready", "Ready for Cleanup");
    case Kind::blocked:
        return text("collector.bridge.badge.blocked", "Review Required");
    case Kind::running:
        return text("collector.bridge.badge.running", "Cleanup Running");
    }
    return {};
}

QColor GlobalCollectorBarPresenter::badgeColor() const {
    return stateColor();
}

QColor GlobalCollectorBarPresenter::badgeFillColor() const {
    return withOpacity(stateColor(), 0.16);
}

QString GlobalCollectorBarPresenter::summaryText() const {
    if (!hasSlices())
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    // The text is built in two steps: the plural pattern takes the count, then the format takes
    // the size. Three nodes give "3 items · %@" in English, and the byte text then replaces %@.
    return fromUtf8(formatString(
        pluralText(lookup, "collector.summary", "{count, plural, =1 {# item} other {# items}} · %@",
                   collectorCount()),
        lookup.interfaceLocale(),
        fileByteCountFormatter(cleanup_->collectorTotalBytes(), lookup.interfaceLocale())));
}

QString GlobalCollectorBarPresenter::bridgeMessage() const {
    switch (state_.kind) {
    case Kind::empty:
        return text("collector.bridge.message.empty",
                    "Use Collector as the bridge between analysis and cleanup. Add items from "
                    "Disk Map or Large Files when you are ready.");
    case Kind::ready:
        return text(
            "collector.bridge.message.ready",
            "Items from Disk Map and Large Files are staged here. Review the batch, then use "
            "Move to Trash as the main cleanup path.");
    case Kind::blocked:
        if (!hasSlices())
            return {};
        // The translated text is itself the format, so a translation has to keep the %@ that
        // receives the blocked path.
        return fromUtf8(formatString(
            text("collector.bridge.message.blocked",
                 "%@ is still a high-risk root. Review the batch, drill down to narrower "
                 "folders, and only then return to cleanup.")
                .toStdString(),
            localization_->lookup().interfaceLocale(), displayPath()));
    case Kind::running:
        return text("collector.bridge.message.running",
                    "Collector is applying the current batch. Keep this bridge visible until the "
                    "cleanup status settles.");
    }
    return {};
}

QString GlobalCollectorBarPresenter::guardrailTitle() const {
    return text("collector.guardrail.title", "Collector needs a narrower target");
}

QString GlobalCollectorBarPresenter::guardrailMessage() const {
    // Without a block there is no path to name, so the message stays empty instead of showing a
    // sentence with a gap in it.
    if (!hasSlices() || !state_.block)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return fromUtf8(formatString(
        lookup.localizedString("collector.guardrail.message",
                               "%@ is staged as the selected path itself. Remove it or drill down "
                               "to a narrower child before cleanup."),
        lookup.interfaceLocale(), displayPath()));
}

QColor GlobalCollectorBarPresenter::guardrailTint() const {
    return systemColor(SystemColor::orange, colorSchemeFor(dark_));
}

// ---- Items and drop hint

bool GlobalCollectorBarPresenter::showsDropHint() const {
    return collectorCount() == 0;
}

QString GlobalCollectorBarPresenter::dropHintText() const {
    return isDropTargeted_
               ? text("collector.drop_hint.targeted", "Drop files/folders to add into Collector.")
               : text("collector.drop_hint.default",
                      "Drag files/folders from Disk Map or Large Files into Collector.");
}

QString GlobalCollectorBarPresenter::dropHintSymbol() const {
    return isDropTargeted_ ? QStringLiteral("arrow.down.doc.fill")
                           : QStringLiteral("arrow.down.doc");
}

// ---- Actions

QString GlobalCollectorBarPresenter::primaryActionTitle() const {
    switch (state_.kind) {
    case Kind::empty:
        return text("collector.action.open_disk_analysis", "Open Disk Analysis");
    case Kind::ready:
        return text("collector.action.move_to_trash", "Move Collector to Trash");
    case Kind::blocked:
        return text("collector.action.review_selection", "Review Selection");
    case Kind::running:
        return text("collector.action.cleanup_running", "Cleanup Running…");
    }
    return {};
}

bool GlobalCollectorBarPresenter::isPrimaryActionEnabled() const {
    switch (state_.kind) {
    case Kind::empty:
        return true;
    case Kind::ready:
    case Kind::blocked:
        // state_ dates from the last refresh, so the running flag is read live as well; a cleanup
        // that has just started disables the button at once.
        return !isCleanupRunning();
    case Kind::running:
        return false;
    }
    return false;
}

QString GlobalCollectorBarPresenter::reviewSelectionTitle() const {
    return text("collector.action.review_selection", "Review Selection");
}

QString GlobalCollectorBarPresenter::moreTitle() const {
    return text("common.more", "More");
}

QString GlobalCollectorBarPresenter::openDiskAnalysisTitle() const {
    return text("collector.action.open_disk_analysis", "Open Disk Analysis");
}

QString GlobalCollectorBarPresenter::deleteTitle() const {
    return text("collector.action.delete_permanently", "Delete Collector Permanently");
}

bool GlobalCollectorBarPresenter::canApplyCollector() const {
    // Deleting needs items, no running cleanup and no guardrail block.
    return collectorCount() > 0 && !isCleanupRunning() && !state_.block;
}

QString GlobalCollectorBarPresenter::clearTitle() const {
    return text("collector.action.clear", "Clear Collector");
}

bool GlobalCollectorBarPresenter::canClearCollector() const {
    // A block does not matter here: emptying the collector is one way out of the blocked state.
    return collectorCount() > 0 && !isCleanupRunning();
}

QString GlobalCollectorBarPresenter::statusMessage() const {
    // The compact bar leaves the status line out even when the slice has a message.
    if (!hasSlices() || isCompact())
        return {};
    return cleanup_->cleanupStatusMessage();
}

void GlobalCollectorBarPresenter::performPrimaryAction() {
    switch (state_.kind) {
    case Kind::running:
        return;
    case Kind::ready:
        // Nothing is moved here; the request goes to the confirmation presenter.
        confirmation_.requestCollectorMoveToTrash();
        return;
    case Kind::empty:
    case Kind::blocked:
        // An empty collector needs items and a blocked one needs narrower items, and both are
        // found in Disk Analysis.
        openDiskAnalysis();
        return;
    }
}

void GlobalCollectorBarPresenter::openDiskAnalysis() {
    if (!hasSlices())
        return;
    const std::string tab = selectedStorageCleanupTabRawValue();
    // A tab where items can be picked is kept; anything else is replaced by "largest". With
    // nothing stored the tab reads as "scan", so the user lands on "largest", while "diskMap"
    // stays as it is.
    if (Settings* settings = settingsOf(settings_);
        settings && tab != "diskMap" && tab != "largest")
        settings->setString(std::string(storageCleanupTabKey), "largest");
    // Switched after the tab is written, so the refresh caused by the new destination already
    // reads the right tab and the right compact state.
    frame_->setSelectedDestination(SidebarDestination::storageCleanup);
}

void GlobalCollectorBarPresenter::requestCollectorDeletion() {
    if (canApplyCollector())
        confirmation_.requestCollectorDeletion();
}

void GlobalCollectorBarPresenter::clearCollector() {
    if (canClearCollector())
        cleanup_->clearCollector();
}

void GlobalCollectorBarPresenter::removeItem(int row, const QString& path) {
    if (!hasSlices() || row < 0)
        return;
    CleanupSlice& cleanup = *cleanup_;
    const std::vector<FileNode>& nodes = cleanup.collectorNodes()->nodes();
    // The row alone is not enough, because the list may have changed since the chip was drawn. The
    // path must still match at that index, otherwise another item would be removed.
    const auto index = static_cast<std::size_t>(row);
    // The shown path may have lost bytes that are not UTF-8; the collected node keeps them.
    if (index < nodes.size() && fromUtf8(nodes[index].path) == path)
        cleanup.removeFromCollector(nodes[index].path);
}

// ---- Drops

bool GlobalCollectorBarPresenter::isPayloadDrag(const QStringList& formats) const {
    // True only for the two payload types; file URLs and plain text can still be dropped, but they
    // do not count as a payload drag.
    return offersType(formats, collectorItemMimeType) || offersType(formats, jsonMimeType);
}

bool GlobalCollectorBarPresenter::handleDrop(const QStringList& formats,
                                             const QString& collectorItemData,
                                             const QString& jsonData, const QList<QUrl>& urls,
                                             const QString& text) {
    // One drag may offer several types at once, so the order of the checks below sets their
    // priority: the bar's own type, JSON, the URL list, then plain text.
    const auto offers = [&formats](std::string_view type) { return offersType(formats, type); };
    const auto payloadsOf = [](const QString& json) {
        std::vector<CollectorDragPayload> payloads;
        if (auto payload = collectorDragPayloadFromJson(json.toStdString()))
            payloads.push_back(std::move(*payload));
        return payloads;
    };
    // The bar's own type is never passed on: a malformed one is refused.
    if (offers(collectorItemMimeType))
        return handleDroppedPayloads(payloadsOf(collectorItemData));
    if (offers(jsonMimeType)) {
        // JSON is a general type, so data that does not parse as a payload is no refusal: control
        // falls through to the URL list and the text that the same drag may offer.
        const std::vector<CollectorDragPayload> payloads = payloadsOf(jsonData);
        if (!payloads.empty())
            return handleDroppedPayloads(payloads);
    }
    if (offers(uriListMimeType))
        return handleDroppedFileURLs(urls);
    if (offers(plainTextMimeType)) {
        // Several dropped paths arrive one per line; a line break is never part of one path.
        std::vector<std::string> lines;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.push_back(line.toStdString());
        return handleDroppedPaths(lines.empty() ? std::vector<std::string>{""} : lines);
    }
    return false;
}

bool GlobalCollectorBarPresenter::handleDroppedPayloads(
    const std::vector<CollectorDragPayload>& payloads) {
    if (!hasSlices() || payloads.empty())
        return false;
    std::vector<FileNode> nodes;
    for (const CollectorDragPayload& payload : payloads)
        if (isCollectibleDragPayload(payload))
            nodes.push_back(makeCollectorFileNode(payload));
    CleanupSlice& cleanup = *cleanup_;
    // The slice reports how many nodes it added, and the message uses that number instead of the
    // number of nodes passed in.
    const qint64 added =
        cleanup.addNodesToCollector(nodes, QString::fromLatin1(dragAndDropSourceTag.data()));
    // Counts the payloads that failed the collectible test: five payloads with three collectible
    // give 5 - 3 = 2.
    const std::int64_t skipped =
        static_cast<std::int64_t>(payloads.size()) - static_cast<std::int64_t>(nodes.size());
    // The drop adds a message of its own only when something was left out. The result is true
    // either way, because the payloads were understood and handled.
    if (skipped == 0)
        return true;
    if (localization_ == nullptr)
        return true;
    LocalizationLookup& lookup = localization_->lookup();
    if (added == 0) {
        cleanup.setCleanupStatusMessage([&lookup] {
            return lookup.localizedString("collector.drop.status.cannot_collect",
                                          "Dropped nodes cannot be collected.");
        });
        return true;
    }
    // The counts are captured by value and the lookup by reference, so the callable does not
    // depend on this function's locals, but the lookup must outlive it. With 3 added and 2 skipped
    // the English text reads "Added 3 items from drag-and-drop. Skipped 2 non-collectible nodes."
    cleanup.setCleanupStatusMessage([&lookup, added = std::int64_t{added}, skipped] {
        return pluralText(
            lookup, "collector.drop.status.added_and_skipped",
            "Added {added, plural, =1 {# item} other {# items}} from drag-and-drop. Skipped "
            "{skipped, plural, =1 {# non-collectible node} other {# non-collectible nodes}}.",
            {{"added", added}, {"skipped", skipped}});
    });
    return true;
}

bool GlobalCollectorBarPresenter::handleDroppedFileURLs(const QList<QUrl>& urls) {
    if (urls.isEmpty())
        return false;
    // As encoded URLs, so names that are not UTF-8 keep their bytes on the way to a path.
    std::vector<std::string> fileURLs;
    // Remote URLs are left out. If no local one remains, handleDroppedPaths gets an empty list and
    // refuses the drop without setting a message.
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            fileURLs.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    return handleDroppedPaths(fileURLs);
}

bool GlobalCollectorBarPresenter::handleDroppedPaths(const std::vector<std::string>& texts) {
    if (!hasSlices() || texts.empty())
        return false;
    std::vector<FileNode> nodes;
    for (const std::string& dropped : texts)
        if (const std::optional<std::string> path = normalizedDroppedLocalPath(dropped))
            nodes.push_back(makeCollectorFileNodeAtPath(*path));
    CleanupSlice& cleanup = *cleanup_;
    // Only a drop with no usable path at all is refused with a message. Of three lines with one
    // unusable, the other two are collected and the drop succeeds.
    if (nodes.empty()) {
        if (localization_ != nullptr)
            cleanup.setCleanupStatusMessage([&lookup = localization_->lookup()] {
                return lookup.localizedString("collector.drop.status.invalid_paths",
                                              "Dropped items are not valid local paths.");
            });
        return false;
    }
    cleanup.addNodesToCollector(nodes, QString::fromLatin1(dragAndDropSourceTag.data()));
    return true;
}

// ---- Coach mark

bool GlobalCollectorBarPresenter::isStepSeen(GuidedOnboardingStepID step) const {
    // onboarding_ is dereferenced unchecked, so callers must have tested hasSlices first, as both
    // callers below do.
    return onboarding_->guidedOnboardingSnapshot().seenStepIDs.contains(step);
}

bool GlobalCollectorBarPresenter::isCoachMarkSuppressed() const {
    if (!hasSlices())
        return true;
    // The tip would compete with an open confirmation or a running cleanup, so this test comes
    // before the hand-over case and overrides it.
    if (confirmation_.isPresented() || isCleanupRunning())
        return true;
    const std::optional<CoachMark> active =
        onboarding_->guidedOnboardingSnapshot().activeCoachMarkID;
    // Once onboarding has made this tip the active one, neither the destination nor the steps seen
    // so far hold it back.
    if (active == CoachMark::collectorBridge)
        return false;
    if (!isOnDiskAnalysis())
        return true;
    // The workflow's own step must have been seen, unless one of the analysis tips is active,
    // which shows that the user is already inside that flow.
    if (!isStepSeen(Step::storageCleanupWorkflow) && !isAnalysisFlowCoachMark(active))
        return true;
    // The current tab's own step has to come first: on "largest" the collector's tip waits until
    // the largest step has been seen.
    return !isStepSeen(stepOfTab(selectedStorageCleanupTabRawValue()));
}

std::optional<OnboardingCoachMarkContent> GlobalCollectorBarPresenter::coachMarkContent() const {
    if (!hasSlices())
        return std::nullopt;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    const bool isHandedOver = onboarding.activeCoachMarkID == CoachMark::collectorBridge;
    // The second way to the tip: no other tip is active and the workflow step is done. While a
    // different tip is active neither way holds, so two tips are not shown together.
    const bool followsTheFlow =
        !onboarding.activeCoachMarkID && isStepSeen(Step::storageCleanupWorkflow);
    // The bar also stands for a running cleanup or its errors with nothing staged, where a tip
    // about the staged paths would point at none.
    const bool hasStagedPaths = !cleanup_->collectorNodes()->nodes().empty();
    if (!onboarding.isTipsEnabled || isCoachMarkSuppressed() || isStepSeen(collectorStep) ||
        !(isHandedOver || followsTheFlow) || !hasStagedPaths)
        return std::nullopt;
    LocalizationLookup& lookup = localization_->lookup();
    OnboardingCoachMarkContent content;
    content.id = CoachMark::collectorBridge;
    content.anchorID = OnboardingCoachMarkAnchorID("collectorBridge");
    content.title =
        lookup.localizedString("collector.onboarding.bridge.title", "Review the staged paths");
    content.body = lookup.localizedString(
        "collector.onboarding.bridge.body",
        "Each item in Collector is a cleanup target. Use Move to Trash first; Delete Permanently "
        "stays guarded.");
    // This tip stands alone, hence step 1 of 1.
    content.progressText = coachMarkProgressText(1, 1);
    return content;
}

OnboardingCoachMarkTip* GlobalCollectorBarPresenter::coachMarkTip() const {
    // The tip is a member of the presenter, so callers must not delete it or keep the pointer
    // longer than the presenter lives. Null means that no tip is to be shown.
    return shownContent_ ? const_cast<OnboardingCoachMarkTip*>(&tip_) : nullptr;
}

void GlobalCollectorBarPresenter::refreshCoachMark() {
    std::optional<OnboardingCoachMarkContent> content = coachMarkContent();
    const bool wasShown = shownContent_.has_value();
    // The tip is touched only for content that differs from what is shown, because refresh runs on
    // every slice change, each tick of the undo countdown included.
    if (content && content != shownContent_) {
        tip_.setContent(*content);
        OnboardingCoachMarkActionSet actions =
            makeCoachMarkActionSet(false, localization_->lookup());
        if (actions != shownActions_) {
            tip_.setActions(actions);
            shownActions_ = std::move(actions);
        }
    }
    const bool changed = content != shownContent_ || wasShown != content.has_value();
    // Stored before the signal, since coachMarkTip decides from it whether to return the tip.
    // Hiding clears only this value; tip_ keeps its last content.
    shownContent_ = std::move(content);
    if (changed)
        Q_EMIT coachMarkChanged();
}

void GlobalCollectorBarPresenter::finishCoachMark() {
    // The tip is not hidden directly: it goes once a refresh finds the collector step among the
    // seen ones.
    if (hasSlices())
        finishCoachMarkStep(*onboarding_, collectorStep);
}

} // namespace kelvane
