/*
 * Turns three slices, a localizer and two plain inputs into properties that QML can bind to.
 * Setting a slice or the localizer leads to followSlices(), while setting the scheme or the
 * pending deletion leads straight to refresh(). Plain outputs come from getters that read a stored
 * copy of the screen state, or results kept beside it, and one shared signal tells the bindings to
 * read them again. Lists take another path: they are models that live inside the presenter, so
 * their addresses stay the same for its whole life. The dependencies start out null and are set
 * after construction, so the code has to cope with a partly connected presenter.
 */
#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/Reports/ReportsCardListModel.h"
#include "Kelvane/Reports/ReportsDiffRowListModel.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/Reports/ReportsSnapshotCardListModel.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>

#ifndef Q_MOC_RUN
#include "Kelvane/Reports/ReportsScreenTexts.h"
#include "Kelvane/Reports/SnapshotDisplayName.h"
#endif

namespace kelvane {

/// Everything the Reports screen shows, decided from the reports slice, the latest scan and the
/// onboarding state: texts, tints in the screen's scheme, enabling, and the lists as models.
/// Calls the slice for the screen's buttons. Main thread.
class ReportsWorkspacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(ReportsSlice*, reports, setReports, sliceDidSet) = nullptr;
    // The initializer after the macro gives the backing member its starting value, so `scan_` is
    // null until the owner sets it and hasSlices() can test for that.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    // Shares sliceDidSet with the three slices instead of using inputDidSet, because the localizer
    // is one of the four objects hasSlices() requires and has to be followed like them.
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, sliceDidSet);
    // A plain value with nothing to connect to, so its setter goes to refresh() and leaves the
    // followed connections alone. Colours depend on it, which is why even the fixed tints below
    // notify through outputsChanged.
    KELVANE_PROPERTY(bool, dark, setDark, inputDidSet) = false;
    /// The id of the snapshot whose deletion waits for the user's answer; empty for none.
    KELVANE_PROPERTY(QString, snapshotPendingDeletionID, setSnapshotPendingDeletionID, inputDidSet);

    // ---- Header and hero
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString screenSubtitle READ screenSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString heroEyebrow READ heroEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString heroMessage READ heroMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor heroTint READ heroTint NOTIFY outputsChanged)
    Q_PROPERTY(QString captureTitle READ captureTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canCapture READ canCapture NOTIFY outputsChanged)
    Q_PROPERTY(QString refreshTitle READ refreshTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY outputsChanged)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY outputsChanged)
    Q_PROPERTY(QString baselineBadgeTitle READ baselineBadgeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString targetBadgeTitle READ targetBadgeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QColor baselineTint READ baselineTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor targetTint READ targetTint NOTIFY outputsChanged)
    /// The hero's baseline and target blocks: label, size, root and capture time.
    Q_PROPERTY(bool hasBaseline READ hasBaseline NOTIFY outputsChanged)
    Q_PROPERTY(QStringList baselineLines READ baselineLines NOTIFY outputsChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY outputsChanged)
    Q_PROPERTY(QStringList targetLines READ targetLines NOTIFY outputsChanged)
    Q_PROPERTY(ReportsCardListModel* summaryMetrics READ summaryMetrics CONSTANT)

    // ---- Operation banner
    Q_PROPERTY(bool showsOperationStatus READ showsOperationStatus NOTIFY outputsChanged)
    Q_PROPERTY(KLFeedbackTone operationStatusTone READ operationStatusTone NOTIFY outputsChanged)
    Q_PROPERTY(QString operationStatusTitle READ operationStatusTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString operationStatusMessage READ operationStatusMessage NOTIFY outputsChanged)

    // ---- Empty state
    Q_PROPERTY(bool hasSnapshots READ hasSnapshots NOTIFY outputsChanged)
    Q_PROPERTY(QString explainerTitle READ explainerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString explainerMessage READ explainerMessage NOTIFY outputsChanged)
    Q_PROPERTY(ReportsCardListModel* latestScanMetrics READ latestScanMetrics CONSTANT)

    // ---- Change preview
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString previewMessage READ previewMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString previewStatus READ previewStatus NOTIFY outputsChanged)
    Q_PROPERTY(QString previewEmptyTitle READ previewEmptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString previewEmptyMessage READ previewEmptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(ReportsCardListModel* previewSignals READ previewSignals CONSTANT)

    // ---- Diff builder
    Q_PROPERTY(QString builderTitle READ builderTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString builderMessage READ builderMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString builderStatus READ builderStatus NOTIFY outputsChanged)
    Q_PROPERTY(bool canBuildDiff READ canBuildDiff NOTIFY outputsChanged)
    Q_PROPERTY(QString buildDiffTitle READ buildDiffTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool arePickersEnabled READ arePickersEnabled NOTIFY outputsChanged)
    Q_PROPERTY(QString baselinePickerTitle READ baselinePickerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString targetPickerTitle READ targetPickerTitle NOTIFY outputsChanged)
    /// The picker's texts: the placeholder first, then the choices' labels.
    Q_PROPERTY(QStringList baselinePickerOptions READ baselinePickerOptions NOTIFY outputsChanged)
    Q_PROPERTY(QStringList targetPickerOptions READ targetPickerOptions NOTIFY outputsChanged)
    /// The option shown: 0 for the placeholder.
    Q_PROPERTY(int baselinePickerIndex READ baselinePickerIndex NOTIFY outputsChanged)
    Q_PROPERTY(int targetPickerIndex READ targetPickerIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString minimumDeltaTitle READ minimumDeltaTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString minimumDeltaText READ minimumDeltaText NOTIFY outputsChanged)
    Q_PROPERTY(QString rowsTitle READ rowsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString rowsText READ rowsText NOTIFY outputsChanged)

    // ---- Timeline
    Q_PROPERTY(QString timelineTitle READ timelineTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString timelineMessage READ timelineMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString timelineStatus READ timelineStatus NOTIFY outputsChanged)
    Q_PROPERTY(ReportsSnapshotCardListModel* snapshotCards READ snapshotCards CONSTANT)
    Q_PROPERTY(QString setBaselineTitle READ setBaselineTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString setTargetTitle READ setTargetTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canDeleteSnapshot READ canDeleteSnapshot NOTIFY outputsChanged)
    Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)

    // ---- Comparison results
    Q_PROPERTY(bool hasDiff READ hasDiff NOTIFY outputsChanged)
    Q_PROPERTY(QString resultsTitle READ resultsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString resultsMessage READ resultsMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString resultsStatus READ resultsStatus NOTIFY outputsChanged)
    Q_PROPERTY(QString netDeltaText READ netDeltaText NOTIFY outputsChanged)
    Q_PROPERTY(QColor netDeltaTint READ netDeltaTint NOTIFY outputsChanged)
    Q_PROPERTY(ReportsCardListModel* diffMetrics READ diffMetrics CONSTANT)
    Q_PROPERTY(QString exportMarkdownTitle READ exportMarkdownTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString exportJsonTitle READ exportJsonTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString exportCsvTitle READ exportCsvTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canExportDiff READ canExportDiff NOTIFY outputsChanged)
    Q_PROPERTY(bool showsExportStatus READ showsExportStatus NOTIFY outputsChanged)
    Q_PROPERTY(QString exportStatusTitle READ exportStatusTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString exportStatusMessage READ exportStatusMessage NOTIFY outputsChanged)
    Q_PROPERTY(KLFeedbackTone exportStatusTone READ exportStatusTone NOTIFY outputsChanged)
    /// The breadcrumb's titles, root first; the last is the level shown.
    Q_PROPERTY(TextListModel* breadcrumb READ breadcrumb CONSTANT)
    Q_PROPERTY(ReportsDiffRowListModel* diffRows READ diffRows CONSTANT)
    Q_PROPERTY(QString showInsideTitle READ showInsideTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString showInFilesTitle READ showInFilesTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyLevelTitle READ emptyLevelTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyLevelMessage READ emptyLevelMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString noDiffTitle READ noDiffTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString noDiffMessage READ noDiffMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool noDiffOffersBuild READ noDiffOffersBuild NOTIFY outputsChanged)

    // ---- Duplicate evidence
    Q_PROPERTY(QString duplicatesTitle READ duplicatesTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesMessage READ duplicatesMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesStatus READ duplicatesStatus NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesRefreshTitle READ duplicatesRefreshTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canRefreshDuplicates READ canRefreshDuplicates NOTIFY outputsChanged)
    Q_PROPERTY(bool isDuplicatesRefreshing READ isDuplicatesRefreshing NOTIFY outputsChanged)
    Q_PROPERTY(bool showsDuplicatesError READ showsDuplicatesError NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesErrorTitle READ duplicatesErrorTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesErrorMessage READ duplicatesErrorMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool hasDuplicateReport READ hasDuplicateReport NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesEmptyTitle READ duplicatesEmptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesEmptyMessage READ duplicatesEmptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(ReportsCardListModel* duplicateMetrics READ duplicateMetrics CONSTANT)
    Q_PROPERTY(QString duplicatesDeltaTitle READ duplicatesDeltaTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesDeltaMessage READ duplicatesDeltaMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString duplicatesLocationsTitle READ duplicatesLocationsTitle NOTIFY outputsChanged)
    Q_PROPERTY(ReportsCardListModel* duplicateLocations READ duplicateLocations CONSTANT)
    Q_PROPERTY(QString duplicatesLocationsEmptyTitle READ duplicatesLocationsEmptyTitle NOTIFY
                   outputsChanged)
    Q_PROPERTY(QString duplicatesLocationsEmptyMessage READ duplicatesLocationsEmptyMessage NOTIFY
                   outputsChanged)
    Q_PROPERTY(QString duplicatesExportMarkdownTitle READ duplicatesExportMarkdownTitle NOTIFY
                   outputsChanged)
    Q_PROPERTY(bool canExportDuplicates READ canExportDuplicates NOTIFY outputsChanged)
    Q_PROPERTY(bool isDuplicatesExportRunning READ isDuplicatesExportRunning NOTIFY outputsChanged)

    // ---- Coach mark
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY outputsChanged)

public:
    // QML creates the object without arguments, as QML_ELEMENT requires, and assigns the
    // properties afterwards. Nothing done in the constructor can therefore count on a slice or the
    // localizer being there.
    explicit ReportsWorkspacePresenter(QObject* parent = nullptr);

    /// Loads duplicate evidence when none is loaded; the screen calls it when it comes into view.
    Q_INVOKABLE void appeared();
    /// The id of snapshot card `row`, for the deletion the screen asks to confirm.
    Q_INVOKABLE QString snapshotIDAt(int row) const;
    /// Deletes the pending snapshot and clears it; nothing without one.
    Q_INVOKABLE void confirmSnapshotDeletion();
    /// Shows row `row`'s path in the file manager; a path found gone gets its note in the row.
    Q_INVOKABLE void showInFiles(int row);
    // Takes a number of steps, not a new value: the screen sees the minimum delta just as finished
    // text, through minimumDeltaText, and so has no number of its own to send back. stepRows() and
    // rowsText pair up in the same way.
    Q_INVOKABLE void stepMinimumDelta(int steps);
    Q_INVOKABLE void stepRows(int steps);
    /// Marks the screen's tip seen and clears the active tip.
    Q_INVOKABLE void dismissCoachMark();

    // Passes a lookup key together with the English wording. The result is not kept in a member,
    // so a binding gets the current wording whenever it reads the property again; that is why
    // fixed texts like this one notify through outputsChanged and are not CONSTANT.
    QString screenTitle() const { return text("workspace.reports", "Reports"); }
    QString screenSubtitle() const {
        return text("reports.subtitle",
                    "Snapshot timeline, \"what grew\" diffs, and exportable comparison artifacts.");
    }
    QString heroEyebrow() const { return text("reports.hero.eyebrow", "Compare Over Time"); }
    // Title, message and tint all come from the one stored `hero_`, so they describe the same
    // decision. `hero_` has to be up to date before outputsChanged is emitted, since bindings read
    // it during the emission.
    QString heroTitle() const { return qText(hero_.title); }
    QString heroMessage() const { return qText(hero_.message); }
    // `hero_` holds a named tint and not a finished colour. Turning it into a QColor at read time
    // means a change of scheme needs no new decision about which tint applies.
    QColor heroTint() const { return color(hero_.tint); }
    QString captureTitle() const {
        return text("reports.capture_latest_snapshot_button", "Capture Snapshot from Latest Scan");
    }
    bool canCapture() const;
    QString refreshTitle() const {
        return text("reports.refresh_snapshots_button", "Refresh Snapshots");
    }
    bool canRefresh() const;
    bool showsProgress() const;
    QString baselineBadgeTitle() const { return text("reports.baseline.badge", "Baseline"); }
    QString targetBadgeTitle() const { return text("reports.target.badge", "Target"); }
    // The baseline is blue and the target teal whatever the state, so the two sides keep their
    // colours when the user picks other snapshots. Use these two getters wherever a side is
    // coloured, so that badge and block agree.
    QColor baselineTint() const { return color(ReportsTint::blue); }
    QColor targetTint() const { return color(ReportsTint::teal); }
    bool hasBaseline() const { return state_.baseline.has_value(); }
    // Hands over the optional itself, so the property can be read with no baseline chosen. That
    // does happen: QML evaluates the bindings of an invisible item too, so hasBaseline being false
    // does not keep this getter from being called.
    QStringList baselineLines() const { return summaryLines(state_.baseline); }
    bool hasTarget() const { return state_.target.has_value(); }
    QStringList targetLines() const { return summaryLines(state_.target); }
    // Returns the address of a member, so the pointer stays valid as long as the presenter and the
    // caller must not delete it. The property is CONSTANT because the pointer never changes;
    // changes of content have to be announced by the model's own signals, since outputsChanged
    // does not make a view read a CONSTANT property again.
    ReportsCardListModel* summaryMetrics() { return &summaryMetrics_; }

    bool showsOperationStatus() const { return banner_.has_value(); }
    // Without a banner the tone falls back to info, and the title and message below to empty
    // strings. The fallback is needed because a hidden banner's bindings still run, and
    // dereferencing an empty optional is undefined behaviour. Keep the test in any getter added
    // for the banner.
    KLFeedbackTone operationStatusTone() const {
        return banner_ ? banner_->tone : KLFeedbackTone::info;
    }
    QString operationStatusTitle() const { return banner_ ? qText(banner_->title) : QString(); }
    QString operationStatusMessage() const { return banner_ ? qText(banner_->message) : QString(); }

    bool hasSnapshots() const { return !state_.snapshots.empty(); }
    QString explainerTitle() const {
        return text("reports.empty.explainer.title", "Snapshots make change visible");
    }
    QString explainerMessage() const;
    ReportsCardListModel* latestScanMetrics() { return &latestScanMetrics_; }

    QString previewTitle() const {
        return text("reports.preview.title", "Preview of What Changed");
    }
    // Returns words stored earlier, unlike the neighbouring getters that call text() on each read.
    // Emitting outputsChanged alone does not renew them; `previewMessage_` has to be assigned
    // first.
    QString previewMessage() const { return previewMessage_; }
    QString previewStatus() const;
    QString previewEmptyTitle() const {
        return text("reports.preview.empty.title", "Choose the pair first");
    }
    QString previewEmptyMessage() const;
    ReportsCardListModel* previewSignals() { return &previewSignals_; }

    QString builderTitle() const { return text("reports.diff_builder.title", "Diff Builder"); }
    QString builderMessage() const;
    QString builderStatus() const;
    // The answer is taken from the stored state and not worked out here, so the button agrees with
    // the other outputs read from the same `state_`.
    bool canBuildDiff() const { return state_.canBuildDiff; }
    QString buildDiffTitle() const { return text("reports.build_diff_button", "Build Diff"); }
    bool arePickersEnabled() const;
    QString baselinePickerTitle() const { return text("reports.baseline.picker", "Baseline"); }
    QString targetPickerTitle() const { return text("reports.target.picker", "Target"); }
    QStringList baselinePickerOptions() const;
    QStringList targetPickerOptions() const;
    // Counts in options, not in snapshots: the placeholder takes 0, so the choice at position n of
    // the list is option n + 1. The third choice, at position 2, gives 3. Code that goes from an
    // option back to a choice has to subtract one and treat 0 as no choice.
    int baselinePickerIndex() const;
    int targetPickerIndex() const;
    QString minimumDeltaTitle() const {
        return text("reports.builder.minimum_delta", "Minimum Delta");
    }
    QString minimumDeltaText() const;
    QString rowsTitle() const { return text("reports.builder.rows", "Rows"); }
    QString rowsText() const;

    QString timelineTitle() const {
        return text("reports.snapshot_timeline.title", "Snapshot Timeline");
    }
    QString timelineMessage() const;
    QString timelineStatus() const;
    ReportsSnapshotCardListModel* snapshotCards() { return &snapshotCards_; }
    QString setBaselineTitle() const { return text("reports.baseline.set_button", "Set Baseline"); }
    QString setTargetTitle() const { return text("reports.target.set_button", "Set Target"); }
    QString deleteTitle() const { return text("common.delete", "Delete"); }
    bool canDeleteSnapshot() const;
    QString deleteDialogTitle() const {
        return text("reports.delete_snapshot.confirmation.title", "Delete snapshot?");
    }
    QString deleteDialogMessage() const;
    QString cancelTitle() const { return text("common.cancel", "Cancel"); }

    // The results area and the exports both hang on this test, as canExportDiff() calls it too.
    // Code that reads through `state_.diff` has to make the same test first, because the pointer
    // is null while there is no comparison.
    bool hasDiff() const { return state_.diff != nullptr; }
    QString resultsTitle() const {
        return text("reports.comparison_results.title", "Comparison Results");
    }
    QString resultsMessage() const;
    QString resultsStatus() const;
    QString netDeltaText() const;
    QColor netDeltaTint() const;
    ReportsCardListModel* diffMetrics() { return &diffMetrics_; }
    QString exportMarkdownTitle() const {
        return text("reports.export_markdown_button", "Export Markdown");
    }
    QString exportJsonTitle() const { return text("reports.export_json_button", "Export JSON"); }
    QString exportCsvTitle() const { return text("reports.export_csv_button", "Export CSV"); }
    // Needs a diff and no export under way. With a diff loaded and an export running it is false,
    // and it turns true again once `state_` says the export has ended; without a diff it is false
    // either way.
    bool canExportDiff() const { return hasDiff() && !state_.isExportRunning; }
    // Visibility follows from the message itself, so there is no separate flag that could disagree
    // with it: an empty message hides the status whatever its tone. The message is built once for
    // this test and again for display, so exportStatusMessage() should stay cheap and free of side
    // effects.
    bool showsExportStatus() const { return !exportStatusMessage().isEmpty(); }
    QString exportStatusTitle() const {
        return text("reports.export_status.title", "Export Status");
    }
    QString exportStatusMessage() const;
    KLFeedbackTone exportStatusTone() const;
    TextListModel* breadcrumb() { return &breadcrumb_; }
    ReportsDiffRowListModel* diffRows() { return &diffRows_; }
    QString showInsideTitle() const {
        return text("reports.diff.drill_down_button", "Show Inside");
    }
    // The key serves as an identifier for the lookup and need not match the English wording.
    // Renaming it to fit the text would part it from any translation stored under the old key.
    QString showInFilesTitle() const { return text("common.open_in_finder", "Show in Files"); }
    QString emptyLevelTitle() const {
        return text("reports.diff.empty_scope.title", "No changes at this level");
    }
    QString emptyLevelMessage() const {
        return text("reports.diff.empty_scope.message",
                    "Go back to a parent folder or lower the minimum delta filter.");
    }
    QString noDiffTitle() const { return qText(noDiff_.title); }
    QString noDiffMessage() const { return qText(noDiff_.message); }
    // Comes from the same `noDiff_` as the title and message, so an offer to build appears
    // together with the text that explains it.
    bool noDiffOffersBuild() const { return noDiff_.offersBuild; }

    QString duplicatesTitle() const {
        return text("reports.duplicates.title", "Duplicate Evidence");
    }
    QString duplicatesMessage() const;
    QString duplicatesStatus() const { return duplicatesStatus_; }
    QString duplicatesRefreshTitle() const { return text("reports.duplicates.refresh", "Refresh"); }
    // The exact opposite of isDuplicatesRefreshing(), so a second refresh is not offered while one
    // is running. An error or a missing report does not block the button, which leaves the user
    // free to try again.
    bool canRefreshDuplicates() const { return !isDuplicatesRefreshing(); }
    bool isDuplicatesRefreshing() const;
    // Works like showsExportStatus(): the error area is shown exactly when there is a message, and
    // clearing the message hides it.
    bool showsDuplicatesError() const { return !duplicatesErrorMessage().isEmpty(); }
    QString duplicatesErrorTitle() const {
        return text("reports.duplicates.error.title", "Duplicate Evidence Error");
    }
    QString duplicatesErrorMessage() const;
    bool hasDuplicateReport() const;
    QString duplicatesEmptyTitle() const {
        return text("reports.duplicates.empty.title", "No duplicate report loaded");
    }
    QString duplicatesEmptyMessage() const;
    ReportsCardListModel* duplicateMetrics() { return &duplicateMetrics_; }
    QString duplicatesDeltaTitle() const {
        return text("reports.duplicates.delta.title", "Latest vs Previous Duplicate Scan");
    }
    QString duplicatesDeltaMessage() const { return duplicatesDeltaMessage_; }
    QString duplicatesLocationsTitle() const {
        return text("reports.duplicates.locations.title", "Top Locations");
    }
    ReportsCardListModel* duplicateLocations() { return &duplicateLocations_; }
    QString duplicatesLocationsEmptyTitle() const {
        return text("reports.duplicates.locations.empty.title", "No duplicate locations yet");
    }
    QString duplicatesLocationsEmptyMessage() const;
    QString duplicatesExportMarkdownTitle() const {
        return text("reports.duplicates.export_markdown_button", "Export Duplicate Markdown");
    }
    // Depends solely on whether an export is running. Whether a report is loaded is a separate
    // question, which the screen can ask through hasDuplicateReport.
    bool canExportDuplicates() const { return !isDuplicatesExportRunning(); }
    bool isDuplicatesExportRunning() const;

    bool hasCoachMark() const;
    // Names one particular tip, whichever tip is active at the moment. The screen therefore has to
    // check hasCoachMark before showing it.
    QString coachMarkTitle() const {
        return text("reports.onboarding.snapshot.title", "Snapshots drive reports");
    }
    QString coachMarkBody() const;
    QString coachMarkProgressText() const;
    QString coachMarkSkipTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;

    /// The state the outputs are derived from, for tests.
    const ReportsScreenState& screenState() const { return state_; }

Q_SIGNALS:
    // Every property above declared with Q_PROPERTY is either CONSTANT or notifies through this
    // signal, so one emission makes QML read all bound outputs again. Finish updating the stored
    // results before emitting, or bindings pick up a mix of old and new values. A new output needs
    // no signal of its own.
    void outputsChanged();

private:
    // The parameter is a QObject pointer so that one function fits the setters of different slice
    // types. The pointer itself is ignored, because followSlices() takes no argument and works
    // from the members.
    void sliceDidSet(const QObject*) { followSlices(); }
    // The `auto` parameter makes this a template, which lets it accept the bool of `dark` as well
    // as the QString of the pending deletion. The value is ignored, so the member must already
    // hold the new one when this is called.
    void inputDidSet(const auto&) { refresh(); }
    // Reached from four setters, so it can run several times while the screen is being set up, the
    // first times with some dependencies still null.
    void followSlices();
    void rebuildAfterFilterChange();
    // True once all four dependencies are set; with three slices in place and no localizer it is
    // still false. Setting any of them back to null makes it false again.
    bool hasSlices() const {
        return reports_ != nullptr && scan_ != nullptr && onboarding_ != nullptr &&
               localization_ != nullptr;
    }
    // Can be reached before the dependencies are complete, since inputDidSet() calls it without
    // testing hasSlices(): QML may assign `dark` before any slice.
    void refresh();
    void refreshRows();
    void refreshDuplicates();
    // Returns a fresh state by value and, being const, leaves `state_` alone. The caller has to
    // store the result before the getters can show it.
    ReportsScreenState readState() const;
    LocalizationLookup* lookup() const;
    QString text(const char* key, const char* englishDefault) const;
    // Reads the bytes as UTF-8 and copies them. Invalid sequences become replacement characters,
    // so the result is meant for display and should not be turned back into a file path.
    static QString qText(const std::string& text) { return QString::fromStdString(text); }
    QColor color(ReportsTint tint) const;
    // Rows handed to a model stay as they were built, while the getters resolve text and colour at
    // each read. Cards therefore have to be converted and handed over again when something their
    // rows were built from changes.
    std::vector<ReportsCardRow> cardRows(const std::vector<ReportsCard>& cards) const;
    QStringList summaryLines(const std::optional<SnapshotSession>& snapshot) const;
    /// The snapshot's name among the listed ones (`snapshotDisplayName`).
    QString displayName(const SnapshotSession& snapshot) const;
    // Takes the lookup by reference, while lookup() returns a pointer, so a caller has to rule out
    // null before dereferencing it.
    std::string snapshotName(const SnapshotSession& snapshot, LocalizationLookup& texts) const;
    QString pathText(const std::string& path) const;
    /// The row's note when Show in Files last found its path gone.
    QString missingNote(const SnapshotDiffEntry& entry) const;

    // The getters written out above read this copy and not the slices, so the outputs of one
    // emission agree with each other even if a slice has moved on since.
    ReportsScreenState state_;
    /// Worked out again only when the listed snapshots or the interface language change: the
    /// rows, the pickers and the hero ask for every name on each refresh.
    SnapshotDisplayNames snapshotNames_;
    // This and the next two members keep whole decisions, not loose strings. Replace each as a
    // unit, so that a title never appears with the message of an earlier state.
    ReportsHero hero_;
    std::optional<ReportsOperationBanner> banner_;
    ReportsNoDiffCard noDiff_;
    QString previewMessage_;
    QString duplicatesStatus_;
    QString duplicatesDeltaMessage_;
    /// The path whose Show in Files last found it gone; empty when the last one succeeded.
    std::string missingRevealPath_;
    // The models are members that also have the presenter as QObject parent. This does not delete
    // them twice: members are destroyed before the QObject base, and each takes itself off the
    // parent's list of children as it goes.
    ReportsCardListModel summaryMetrics_{this};
    ReportsCardListModel latestScanMetrics_{this};
    ReportsCardListModel previewSignals_{this};
    ReportsCardListModel diffMetrics_{this};
    ReportsCardListModel duplicateMetrics_{this};
    ReportsCardListModel duplicateLocations_{this};
    ReportsSnapshotCardListModel snapshotCards_{this};
    ReportsDiffRowListModel diffRows_{this};
    TextListModel breadcrumb_{this};
    // Declared last and so destroyed first, while the state and the models above still exist. Keep
    // it at the end when adding members that a refresh touches.
    FollowedConnections sliceConnections_;
};

} // namespace kelvane
