/*
 * Gathers the state of the scan, onboarding, settings and cleanup slices and of the Home
 * presenter, and turns it into the texts, colours and lists of the first-run screens. Change
 * signals lead to refresh(), which takes a snapshot of the inputs, rebuilds the list models from
 * it and then emits outputsChanged so that bindings read the getters again. The getters work from
 * that snapshot or directly from the slices, and many give an empty value while a dependency is
 * not set. User actions go the other way: they change the Home presenter, the onboarding slice or
 * the frame, and start scans through the Home presenter. The free functions hold the rules that
 * need no presenter state.
 */
#include "Kelvane/Home/HomeFirstRunPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DesignSystem/HomeFirstRunSystemColors.h"
#include "Kelvane/Home/HomeFirstRunChecklist.h"
#include "Kelvane/Home/HomeFirstRunGuidance.h"
#include "Kelvane/Home/HomeLocalizedText.h"
#include "Kelvane/Home/HomeTextInputsReader.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "Support/ByteCountFormatter.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <cmath>

namespace kelvane {

namespace {

std::string lookupText(LocalizationLookup& lookup, const char* key, const char* english) {
    return lookup.localizedString(key, english);
}

// Builds one of a row's parallel lists by applying field to each action in order. checklistRow
// calls it three times on the same vector, which is what keeps the indexes of the lists in step.
// An item without actions gives an empty list.
QStringList actionField(const std::vector<HomeFirstRunChecklistActionDescriptor>& actions,
                        auto field) {
    QStringList values;
    for (const HomeFirstRunChecklistActionDescriptor& action : actions)
        values.append(field(action));
    return values;
}

// The id, status and action targets are raw enum names, not localized text, because code reads
// them: a target comes back as the argument of performChecklistAction and is parsed there. A
// missing badge becomes an empty string, which the view takes as no badge.
HomeFirstRunChecklistRow checklistRow(const HomeFirstRunChecklistItemDescriptor& item,
                                      LocalizationLookup& lookup, ColorScheme scheme) {
    return {
        .id = std::string(rawValue(item.id)),
        .title = qText(item.title),
        .message = qText(item.message),
        .systemImage = qText(item.systemImage),
        .tint = firstRunTintColor(item.tint, scheme),
        .status = qText(std::string(rawValue(item.status))),
        .statusTitle = qText(checklistStatusTitle(item.status, lookup)),
        .badge = qText(item.badge.value_or(std::string())),
        .actionTargets = actionField(
            item.actions,
            [](const auto& action) { return qText(std::string(rawValue(action.target))); }),
        .actionTitles =
            actionField(item.actions, [](const auto& action) { return qText(action.title); }),
        .actionSymbols =
            actionField(item.actions, [](const auto& action) { return qText(action.systemImage); }),
    };
}

// The values are matched to the fields of HomeFirstRunCard by position. Title, subtitle and image
// name have the same type, so a swapped pair would still compile and show the wrong text.
HomeFirstRunCard previewCard(const HomeFirstRunFeaturePreview& preview, ColorScheme scheme) {
    return {preview.id,
            qText(preview.title),
            qText(preview.subtitle),
            qText(preview.systemImage),
            firstRunTintColor(preview.tint, scheme),
            qText(preview.badge.value_or(std::string()))};
}

// The card ids are also commands. activateResultCard compares against "devCleanup" and passes
// other ids on as the name of a Disk Analysis tab, so an id changed here must change there too.
std::vector<HomeFirstRunCard> resultCardsFor(bool showsDevCleanup, LocalizationLookup& lookup,
                                             ColorScheme scheme) {
    std::vector<HomeFirstRunCard> cards{
        {"diskMap",
         qText(lookupText(lookup, "home.first_run.result.card.disk_map.title", "Open Disk Map")),
         qText(lookupText(lookup, "home.first_run.result.card.disk_map.subtitle",
                          "Inspect the storage topology from the first scan.")),
         QStringLiteral("chart.pie"), systemColor(SystemColor::blue, scheme), QString()},
        {"largest",
         qText(lookupText(lookup, "home.first_run.result.card.largest.title", "Large Files")),
         qText(lookupText(lookup, "home.first_run.result.card.largest.subtitle",
                          "Jump straight to the heaviest files and folders.")),
         QStringLiteral("list.bullet.rectangle.portrait"), systemColor(SystemColor::green, scheme),
         QString()},
    };
    // Added last, so the first two cards keep their places whether or not developer profiles were
    // detected.
    if (showsDevCleanup)
        cards.push_back(
            {"devCleanup",
             qText(
                 lookupText(lookup, "home.first_run.result.card.dev_cleanup.title", "Dev Cleanup")),
             qText(lookupText(lookup, "home.first_run.result.card.dev_cleanup.subtitle",
                              "Open detected cleanup profiles and review cache-heavy targets.")),
             QStringLiteral("wrench.and.screwdriver"), purpleColor(scheme), QString()});
    return cards;
}

} // namespace

// ---- Rules

std::optional<GuidedStartNotice>
guidedStartNotice(const std::optional<HomeLauncherActionFeedback>& actionFeedback,
                  const ScanState& scanState, LocalizationLookup& lookup) {
    // Feedback from an action hides the scan's own notice for as long as it is set. Once it is
    // cleared, a failed or cancelled scan shows its notice again, since that notice is worked out
    // from the scan state on each call.
    if (actionFeedback)
        return GuidedStartNotice{actionFeedback->tone, actionFeedback->title,
                                 actionFeedback->message, true};
    // get_if gives null when the state holds another alternative, so states other than failed and
    // cancelled fall through to no notice.
    if (const auto* failed = std::get_if<ScanState::Failed>(&scanState.value))
        return GuidedStartNotice{
            KLFeedbackTone::warning,
            lookupText(lookup, "home.first_run.failed.title", "Scan did not start"),
            failed->message, false};
    if (const auto* cancelled = std::get_if<ScanState::Cancelled>(&scanState.value)) {
        // The count picks the plural form. In English, 1 scanned item reads "Stopped at 1 item"
        // and 250 read "Stopped at 250 items".
        return GuidedStartNotice{
            KLFeedbackTone::warning,
            lookupText(lookup, "home.first_run.cancelled.title", "Scan cancelled"),
            pluralText(lookup, "home.first_run.cancelled.message",
                       "Stopped at {count, plural, =1 {# item} other {# items}}. Pick the same "
                       "source to retry.",
                       cancelled->progress.scannedItemsCount),
            false};
    }
    return std::nullopt;
}

double sessionElapsedSeconds(const ScanSession& session) {
    const double elapsed = session.finishedAt.secondsSince(session.startedAt);
    // NaN needs its own test because NaN < 0 is false and would let it through to the duration
    // text. A difference of -3 gives 0, and 12.5 stays 12.5.
    return std::isnan(elapsed) || elapsed < 0 ? 0 : elapsed;
}

std::string firstResultSubtitle(const ScanSession& session, LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    // The text is filled in two passes: pluralText settles the item count and leaves %@ in place,
    // then formatString puts the byte count there. A translation therefore has to keep both the
    // count block and %@.
    return formatString(
        pluralText(lookup, "home.first_run.result.subtitle",
                   "Kelvane scanned {count, plural, =1 {# item} other {# items}} and found %@. "
                   "Open a focused workspace to inspect the result before you clean anything.",
                   session.stats.scannedItemsCount),
        locale, fileByteCountFormatter(session.stats.discoveredBytes, locale));
}

std::vector<HomeMetric> firstResultMetrics(const ScanSession& session, LocalizationLookup& lookup,
                                           ColorScheme scheme) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    // Captures by reference, which is fine because the lambda is used only while this call runs.
    // The value arrives already formatted for the locale; only the label is looked up here.
    auto metric = [&](const char* id, const char* key, const char* english, std::string value,
                      QColor tint) {
        return HomeMetric{id, qText(lookupText(lookup, key, english)), qText(value), tint};
    };
    return {
        metric("discovered", "scan.metric.discovered", "Discovered",
               fileByteCountFormatter(session.stats.discoveredBytes, locale),
               systemColor(SystemColor::teal, scheme)),
        metric("scanned", "scan.metric.scanned", "Scanned",
               groupedIntegerText(session.stats.scannedItemsCount, locale),
               systemColor(SystemColor::blue, scheme)),
        metric("blocked", "scan.metric.blocked", "Blocked",
               groupedIntegerText(session.stats.inaccessibleItemsCount, locale),
               systemColor(SystemColor::orange, scheme)),
        metric("duration", "scan.metric.duration", "Duration",
               formatElapsedDuration(sessionElapsedSeconds(session), lookup), mintColor(scheme)),
    };
}

QColor firstRunTintColor(HomeFirstRunTint tint, ColorScheme scheme) {
    // There is no default case, so compilers that check enum switches can warn when a new tint is
    // not handled.
    switch (tint) {
    case HomeFirstRunTint::orange:
        return systemColor(SystemColor::orange, scheme);
    case HomeFirstRunTint::blue:
        return systemColor(SystemColor::blue, scheme);
    case HomeFirstRunTint::green:
        return systemColor(SystemColor::green, scheme);
    case HomeFirstRunTint::purple:
        return purpleColor(scheme);
    case HomeFirstRunTint::teal:
        return systemColor(SystemColor::teal, scheme);
    // Takes the colour of the home scan source itself, so this tint matches homeSourceTint(). It
    // is the one case that does not depend on the scheme.
    case HomeFirstRunTint::homeSource:
        return scanSourceTint(HomeLauncherScanSource::home);
    }
    // Reached only by a value outside the named tints; blue keeps the function from ending without
    // a result.
    return systemColor(SystemColor::blue, scheme);
}

// ---- Following

HomeFirstRunPresenter::HomeFirstRunPresenter(QObject* parent)
    : QObject(parent), steps_(this), checklist_(this), previews_(this), resultMetrics_(this),
      resultCards_(this) {
    // Rows hold finished text and colours, so a change of language or of dark mode has to rebuild
    // the lists, not just announce the outputs.
    connect(this, &HomeFirstRunPresenter::localizationChanged, this,
            &HomeFirstRunPresenter::refresh);
    connect(this, &HomeFirstRunPresenter::darkChanged, this, &HomeFirstRunPresenter::refresh);
    // The width only decides the two side-by-side arrangements and touches neither inputs nor
    // rows. The signal is passed straight on, which spares a full rebuild at each step of a window
    // resize.
    connect(this, &HomeFirstRunPresenter::availableWidthChanged, this,
            &HomeFirstRunPresenter::outputsChanged);
}

void HomeFirstRunPresenter::followSlices() {
    // This runs each time one of the slices is set. Without dropping the old connections first, a
    // replaced slice would go on triggering refreshes, and an unchanged one would be connected
    // twice and refresh twice for each signal.
    sliceConnections_.disconnectAll();
    if (scan_ != nullptr)
        for (auto changed :
             {&ScanSlice::scanStateChanged, &ScanSlice::liveScanRuntimeChanged,
              &ScanSlice::latestSessionChanged, &ScanSlice::homeCustomScanPathChanged})
            sliceConnections_.add(connect(scan_, changed, this, &HomeFirstRunPresenter::refresh));
    if (onboarding_ != nullptr)
        sliceConnections_.add(connect(onboarding_,
                                      &OnboardingSlice::guidedOnboardingSnapshotChanged, this,
                                      &HomeFirstRunPresenter::refresh));
    // Queued: the language is applied after the preference has been announced.
    if (settings_ != nullptr)
        sliceConnections_.add(connect(
            settings_, &SettingsSlice::appLanguagePreferenceChanged, this, [this] { refresh(); },
            Qt::QueuedConnection));
    // Also runs when a slice was set to null: refreshLists then empties the models, so rows of the
    // former slice do not stay on screen.
    refresh();
}

// The connections to home are kept apart from those to the slices, so replacing one side leaves
// the other connected. Home's signal matters here because the selected source, the action feedback
// and the tip state are read from it.
void HomeFirstRunPresenter::homeDidSet(HomeDashboardPresenter* home) {
    homeConnections_.disconnectAll();
    if (home != nullptr)
        homeConnections_.add(connect(home, &HomeDashboardPresenter::outputsChanged, this,
                                     &HomeFirstRunPresenter::refresh));
    refresh();
}

void HomeFirstRunPresenter::refresh() {
    // The order counts. The lists read the snapshot through inputs(), so it has to be renewed
    // first, and outputsChanged comes last so that bindings it wakes see new inputs and new rows
    // together.
    inputs_ = readInputs();
    refreshLists();
    Q_EMIT outputsChanged();
}

void HomeFirstRunPresenter::refreshLists() {
    LocalizationLookup* texts = lookup();
    // Without texts or with a slice unset no row can be built, so each list is emptied rather than
    // left with old content.
    if (texts == nullptr || !hasSlices()) {
        steps_.setSteps({});
        checklist_.setRows({});
        previews_.setCards({});
        resultMetrics_.setMetrics({});
        resultCards_.setCards({});
        return;
    }
    const ColorScheme scheme = colorScheme();
    std::vector<HomeFirstRunStep> steps;
    // The descriptor's id becomes the number shown with the step.
    for (const HomeFirstRunStepDescriptor& step : firstRunSteps(*texts))
        steps.push_back({step.id, qText(step.title), qText(step.subtitle)});
    steps_.setSteps(std::move(steps));

    std::vector<HomeFirstRunChecklistRow> rows;
    // Uses the snapshot taken just before by refresh(), so the checklist agrees with the
    // recommendation texts, which read the same inputs.
    for (const HomeFirstRunChecklistItemDescriptor& item : firstRunChecklistItems(inputs(), *texts))
        rows.push_back(checklistRow(item, *texts, scheme));
    checklist_.setRows(std::move(rows));

    std::vector<HomeFirstRunCard> previews;
    for (const HomeFirstRunFeaturePreview& preview : firstRunFeaturePreviews(*texts))
        previews.push_back(previewCard(preview, scheme));
    previews_.setCards(std::move(previews));

    // Null until there is a session. The metrics are then set to an empty list, while the result
    // cards below are filled regardless because they need no session.
    const ScanSession* session = latestSession();
    resultMetrics_.setMetrics(session == nullptr ? std::vector<HomeMetric>{}
                                                 : firstResultMetrics(*session, *texts, scheme));
    resultCards_.setCards(resultCardsFor(showsDevCleanup(), *texts, scheme));
}

// ---- Helpers

LocalizationLookup* HomeFirstRunPresenter::lookup() const {
    // Null means that no localizer is set. Callers that use the lookup directly must test for it.
    return localization_ == nullptr ? nullptr : &localization_->lookup();
}

QString HomeFirstRunPresenter::text(const char* key, const char* english) const {
    return localizedText(localization_, key, english);
}

HomeTextInputs HomeFirstRunPresenter::readInputs() const {
    // The call below dereferences four slices, so they have to be set. Until then the inputs are
    // default values, and getters that use them check hasSlices() first.
    if (!hasSlices())
        return {};
    // Stays empty when there is no Home presenter, which tells the reader that no source is
    // stored; an empty string would instead stand for a stored value.
    std::optional<std::string> stored;
    if (home_ != nullptr)
        stored = home_->selectedScanSourceRawValue().toStdString();
    return readHomeTextInputs({*scan_, *onboarding_, *settings_, *devCleanup_}, stored);
}

// The session belongs to the scan slice, not to this class. Use the pointer within the current
// call and do not store it, since a later scan may replace what it points to. Null covers both
// unset slices and no session so far.
const ScanSession* HomeFirstRunPresenter::latestSession() const {
    if (!hasSlices())
        return nullptr;
    const auto& session = scan_->latestSession();
    return session ? &*session : nullptr;
}

// ---- Loading screen

QString HomeFirstRunPresenter::loadingTitle() const {
    return text("home.first_run.loading.title", "Preparing Kelvane");
}

QString HomeFirstRunPresenter::loadingSubtitle() const {
    return text("home.first_run.loading.subtitle",
                "Checking local scan history and preparing the safest place to start.");
}

QString HomeFirstRunPresenter::loadingMessage() const {
    return text(
        "home.first_run.loading.message",
        "Kelvane keeps scan history locally on your computer. This takes a moment on startup.");
}

// ---- Guided start

QString HomeFirstRunPresenter::heroTitle() const {
    return text("home.first_run.hero.title",
                "Kelvane scans locally, shows what consumes space, and keeps cleanup behind "
                "previews and confirmations.");
}

QString HomeFirstRunPresenter::heroReassurance() const {
    return text("home.first_run.hero.reassurance",
                "Local scan • No auto-delete • Confirmation required");
}

QString HomeFirstRunPresenter::skipTitle() const {
    return text("home.first_run.dismiss_button", "Skip Guided Start");
}

// Goes through firstRunScanSource, so the result can differ from what home has stored: a stored
// "system" gives "home". Code that needs the source of the guided start should call this rather
// than read home's selection. Without a Home presenter the result starts from "home".
QString HomeFirstRunPresenter::firstRunSourceRawValue() const {
    const QString stored =
        home_ == nullptr ? QStringLiteral("home") : home_->selectedScanSourceRawValue();
    return qText(std::string(rawValue(firstRunScanSource(stored.toStdString()))));
}

QString HomeFirstRunPresenter::homeSourceTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString()
                            : qText(scanSourceTitle(HomeLauncherScanSource::home, *texts));
}

QString HomeFirstRunPresenter::homeSourceSubtitle() const {
    return text("home.first_run.source.home.subtitle", "Best safe default for most users.");
}

QString HomeFirstRunPresenter::homeSourcePathHint() const {
    // The path comes from the snapshot, which holds nothing of use until all slices are set.
    return !hasSlices() ? QString() : qText(inputs().realHomePath);
}

QColor HomeFirstRunPresenter::homeSourceTint() const {
    return scanSourceTint(HomeLauncherScanSource::home);
}

QString HomeFirstRunPresenter::developerSourceTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString()
                            : qText(scanSourceTitle(HomeLauncherScanSource::developer, *texts));
}

QString HomeFirstRunPresenter::customSourceTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString()
                            : qText(scanSourceTitle(HomeLauncherScanSource::custom, *texts));
}

bool HomeFirstRunPresenter::showsCustomFolder() const {
    // Tests the source after the first-run mapping, so the folder controls follow what the main
    // button would scan.
    return firstRunSourceRawValue() == QStringLiteral("custom");
}

QString HomeFirstRunPresenter::chooseFolderTitle() const {
    return text("home.first_run.custom.choose_button", "Choose Folder");
}

QString HomeFirstRunPresenter::primaryActionTitle() const {
    LocalizationLookup* texts = lookup();
    // Both guards are needed: the lookup supplies the words, and the inputs are only read from the
    // slices once all of them are set. The recommendation getters below follow the same pattern.
    return texts == nullptr || !hasSlices() ? QString()
                                            : qText(firstRunPrimaryActionTitle(inputs(), *texts));
}

QString HomeFirstRunPresenter::recommendationEyebrow() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr || !hasSlices()
               ? QString()
               : qText(firstRunRecommendationEyebrow(inputs(), *texts));
}

QString HomeFirstRunPresenter::recommendationTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr || !hasSlices() ? QString()
                                            : qText(firstRunRecommendationTitle(inputs(), *texts));
}

QString HomeFirstRunPresenter::recommendationMessage() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr || !hasSlices()
               ? QString()
               : qText(firstRunRecommendationMessage(inputs(), *texts));
}

QColor HomeFirstRunPresenter::recommendationTint() const {
    // Compares the mapped source, so a stored "system" also gets the green tint.
    return firstRunSourceRawValue() == QStringLiteral("home")
               ? systemColor(SystemColor::green, colorScheme())
               : systemColor(SystemColor::accent, colorScheme());
}

QString HomeFirstRunPresenter::footnote() const {
    return text("home.first_run.cta.footnote",
                "Kelvane asks for folder access only when you start a scan.");
}

std::optional<GuidedStartNotice> HomeFirstRunPresenter::notice() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr || !hasSlices())
        return std::nullopt;
    // Gives the conditional below an empty optional of the right type when there is no Home
    // presenter, so a scan's own notice can still show. It is static and const, so one instance
    // serves each call.
    static const std::optional<HomeLauncherActionFeedback> noFeedback;
    return guidedStartNotice(home_ == nullptr ? noFeedback : home_->actionFeedback(),
                             scan_->scanState(), *texts);
}

// The notice getters each work the notice out again instead of caching it, so they agree as long
// as feedback and scan state do not change between the reads. With no notice the tone is info,
// which says nothing by itself; hasNotice() tells whether a banner exists.
KLFeedbackTone HomeFirstRunPresenter::noticeTone() const {
    const auto shown = notice();
    return shown ? shown->tone : KLFeedbackTone::info;
}

QString HomeFirstRunPresenter::noticeTitle() const {
    const auto shown = notice();
    return shown ? qText(shown->title) : QString();
}

QString HomeFirstRunPresenter::noticeMessage() const {
    const auto shown = notice();
    return shown ? qText(shown->message) : QString();
}

bool HomeFirstRunPresenter::isNoticeDismissible() const {
    const auto shown = notice();
    return shown && shown->isDismissible;
}

QString HomeFirstRunPresenter::dismissTitle() const {
    return text("common.dismiss", "Dismiss");
}

QString HomeFirstRunPresenter::stepsTitle() const {
    return text("home.first_run.steps.title", "How the first session works");
}

QString HomeFirstRunPresenter::stepsMessage() const {
    return text("home.first_run.steps.message",
                "The first pass stays simple: analyze first, review the result, then clean only "
                "with confirmation.");
}

// ---- Side column

bool HomeFirstRunPresenter::showsChecklist() const {
    // Depends on home's tip state and not on the number of rows, so the checklist can be filled
    // and still be hidden.
    return home_ != nullptr && home_->isFirstRunTipActive();
}

QString HomeFirstRunPresenter::checklistTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString()
                            : qText(texts->localizedString("home.first_run.checklist.title",
                                                           "First safe scan checklist"));
}

QString HomeFirstRunPresenter::checklistMessage() const {
    return text("home.first_run.checklist.message",
                "Use this as a guide. It never starts scans or cleanup by itself.");
}

QString HomeFirstRunPresenter::hideTipsTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr
               ? QString()
               : qText(texts->localizedString("home.first_run.checklist.hide_tips", "Hide tips"));
}

QString HomeFirstRunPresenter::previewsTitle() const {
    return text("home.first_run.preview.title", "What you get after the first scan");
}

QString HomeFirstRunPresenter::previewsSubtitle() const {
    return text("home.first_run.preview.subtitle",
                "The first scan unlocks the main workflows without pushing you into destructive "
                "actions.");
}

QString HomeFirstRunPresenter::previewsFootnote() const {
    return text("home.first_run.preview.footnote",
                "See before you delete: the scan gives you context first, cleanup second.");
}

// ---- First scan

QString HomeFirstRunPresenter::scanningTitle() const {
    return text("home.first_run.scanning.title", "Analyzing your computer locally");
}

QString HomeFirstRunPresenter::scanningSubtitle() const {
    return text("home.first_run.scanning.subtitle",
                "First results appear while the scan runs. Nothing is removed automatically, and "
                "you can open the scan workspace at any time.");
}

QString HomeFirstRunPresenter::waitingRuntimeText() const {
    return text("home.first_run.scanning.waiting_runtime", "Preparing live telemetry…");
}

bool HomeFirstRunPresenter::showsLiveTelemetry() const {
    if (!hasSlices())
        return false;
    const ScanSlice* scan = scan_;
    // Both parts are needed: a scan that has just started has no figures to draw, and figures
    // alone do not mean that a scan is running.
    return scan->scanState().isScanning() && scan->liveScanRuntime().has_value();
}

// ---- First result

QString HomeFirstRunPresenter::resultTitle() const {
    return text("home.first_run.result.title", "Your first scan is ready");
}

QString HomeFirstRunPresenter::resultSubtitle() const {
    LocalizationLookup* texts = lookup();
    const ScanSession* session = latestSession();
    // An empty subtitle stands for a missing lookup or a missing session; hasResult() tells
    // whether a session is there.
    return texts == nullptr || session == nullptr ? QString()
                                                  : qText(firstResultSubtitle(*session, *texts));
}

QString HomeFirstRunPresenter::openDiskMapTitle() const {
    return text("home.first_run.result.open_disk_map", "Open Disk Map");
}

QString HomeFirstRunPresenter::openLargestTitle() const {
    return text("home.first_run.result.open_largest", "Large Files");
}

QString HomeFirstRunPresenter::openDevCleanupTitle() const {
    return text("home.first_run.result.open_dev_cleanup", "Dev Cleanup");
}

QString HomeFirstRunPresenter::continueHomeTitle() const {
    return text("home.first_run.result.continue_home", "Continue on Home");
}

bool HomeFirstRunPresenter::showsDevCleanup() const {
    // Governs the extra result card through refreshLists as well as the button, and both use the
    // same snapshot, so they appear and vanish together.
    return hasSlices() && !inputs().detectedProfiles.empty();
}

QString HomeFirstRunPresenter::resultRootText() const {
    LocalizationLookup* texts = lookup();
    const ScanSession* session = latestSession();
    if (texts == nullptr || session == nullptr)
        return {};
    // In English a root path of /data reads "Root: /data".
    return qText(formatString(texts->localizedString("scan.root_path.value", "Root: %@"),
                              texts->interfaceLocale(), session->rootPath));
}

// ---- Actions

void HomeFirstRunPresenter::selectSource(const QString& sourceRawValue) {
    if (home_ != nullptr)
        home_->selectScanSource(sourceRawValue);
}

void HomeFirstRunPresenter::skipGuidedStart() {
    if (home_ == nullptr)
        return;
    home_->setFirstRunWelcomeDismissed(true);
    home_->setActionFeedback(std::nullopt);
}

void HomeFirstRunPresenter::startRecommendedScan() {
    if (home_ == nullptr || !hasSlices())
        return;
    // Stores the mapped source before starting, because startSelectedScan() takes no argument and
    // works from home's selection. With "system" stored, "home" is selected here and is then what
    // gets scanned.
    home_->selectScanSource(firstRunSourceRawValue());
    home_->startSelectedScan();
    // The banner is cleared only if the scan is really running. If the start did not succeed,
    // feedback that explains why remains visible.
    if (scan_->scanState().isScanning())
        home_->setActionFeedback(std::nullopt);
}

void HomeFirstRunPresenter::chooseCustomFolderFromGuidedStart() {
    if (home_ == nullptr || !hasSlices())
        return;
    // A true result means that a folder was chosen, so an earlier warning no longer applies and is
    // removed. A false result goes on to the warning below.
    if (scan_->chooseCustomScanFolder()) {
        home_->setActionFeedback(std::nullopt);
        return;
    }
    LocalizationLookup* texts = lookup();
    // The warning consists of localized text only, so without a lookup no banner is set and
    // existing feedback stays as it is.
    if (texts == nullptr)
        return;
    home_->setActionFeedback(makeActionFeedback(
        KLFeedbackTone::warning,
        lookupText(*texts, "home.first_run.feedback.custom_folder_not_selected.title",
                   "Folder selection cancelled"),
        lookupText(*texts, "home.first_run.feedback.custom_folder_not_selected.message",
                   "Pick a folder in the file manager to analyze a custom location.")));
}

void HomeFirstRunPresenter::dismissFeedback() {
    if (home_ != nullptr)
        home_->dismissActionFeedback();
}

void HomeFirstRunPresenter::performChecklistAction(const QString& targetRawValue) {
    // An unknown name gives an empty optional, and the call then does nothing.
    const auto target =
        fromRawValue<HomeFirstRunChecklistActionTarget>(targetRawValue.toStdString());
    // The helpers used below dereference the onboarding slice and the frame without a check of
    // their own, so this test has to come before the switch.
    if (!target || !hasSlices() || home_ == nullptr)
        return;
    switch (*target) {
    case HomeFirstRunChecklistActionTarget::permissions:
        completeChecklistItem(GuidedOnboardingChecklistItemID::reviewPermissionsIfNeeded);
        selectDestination(SidebarDestination::permissions);
        return;
    // Only changes the selection and clears the banner: it ticks no checklist item, starts no scan
    // and leaves the destination alone.
    case HomeFirstRunChecklistActionTarget::selectHomeScanSource:
        home_->selectScanSource(QStringLiteral("home"));
        home_->setActionFeedback(std::nullopt);
        return;
    // Shares the path of the result cards, so this button also dismisses the welcome, ends the
    // reveal and ticks the Disk Analysis item.
    case HomeFirstRunChecklistActionTarget::diskMap:
        openFirstResultDiskAnalysis(QStringLiteral("diskMap"));
        return;
    case HomeFirstRunChecklistActionTarget::largest:
        openFirstResultDiskAnalysis(QStringLiteral("largest"));
        return;
    case HomeFirstRunChecklistActionTarget::reports:
        completeChecklistItem(GuidedOnboardingChecklistItemID::optionalCaptureSnapshot);
        selectDestination(SidebarDestination::reports);
        return;
    // Ticks the same item as openFirstResultDevCleanup() but does not end the first-result reveal
    // or dismiss the welcome. Keep the two apart if that difference matters to a change.
    case HomeFirstRunChecklistActionTarget::devCleanup:
        completeChecklistItem(GuidedOnboardingChecklistItemID::previewCleanupPlan);
        selectDestination(SidebarDestination::devCleanup);
        return;
    }
}

void HomeFirstRunPresenter::hideOnboardingTips() {
    if (!hasSlices())
        return;
    // The switch lives in the onboarding slice, so it works without a Home presenter; home is
    // needed only to clear the banner.
    onboarding_->setTipsEnabled(false);
    if (home_ != nullptr)
        home_->setActionFeedback(std::nullopt);
}

// Dereferences home_ without a check, so each caller tests it first. Dismissing the welcome
// together with the reveal keeps the guided start from coming back once the result is left.
void HomeFirstRunPresenter::endFirstResultReveal() {
    home_->setFirstRunWelcomeDismissed(true);
    home_->setFirstSessionRevealPending(false);
    home_->setActionFeedback(std::nullopt);
}

void HomeFirstRunPresenter::openFirstResultDiskAnalysis(const QString& tabRawValue) {
    if (home_ == nullptr || !hasSlices())
        return;
    // The reveal ends and the item is ticked before navigation, so the Home state is already
    // settled when Disk Analysis opens. The tab name is passed on unchanged.
    endFirstResultReveal();
    completeChecklistItem(GuidedOnboardingChecklistItemID::reviewDiskAnalysis);
    home_->openDiskAnalysis(tabRawValue);
}

void HomeFirstRunPresenter::openFirstResultDevCleanup() {
    if (home_ == nullptr || !hasSlices())
        return;
    endFirstResultReveal();
    completeChecklistItem(GuidedOnboardingChecklistItemID::previewCleanupPlan);
    selectDestination(SidebarDestination::devCleanup);
}

// Any id other than "devCleanup" is taken as a Disk Analysis tab. A new card therefore needs
// either an id that names such a tab or a branch of its own here.
void HomeFirstRunPresenter::activateResultCard(const QString& cardID) {
    if (cardID == QStringLiteral("devCleanup"))
        openFirstResultDevCleanup();
    else
        openFirstResultDiskAnalysis(cardID);
}

void HomeFirstRunPresenter::dismissFirstResult() {
    // Needs only the Home presenter: no item is ticked and no destination is chosen, so the slices
    // are not checked.
    if (home_ != nullptr)
        endFirstResultReveal();
}

// Requires the onboarding slice to be set. Callers make sure of it with hasSlices().
void HomeFirstRunPresenter::completeChecklistItem(GuidedOnboardingChecklistItemID item) {
    onboarding_->completeChecklistItem(item);
}

// Requires the frame to be set, which callers also ensure with hasSlices().
void HomeFirstRunPresenter::selectDestination(SidebarDestination destination) {
    frame_->setSelectedDestination(destination);
}

} // namespace kelvane
