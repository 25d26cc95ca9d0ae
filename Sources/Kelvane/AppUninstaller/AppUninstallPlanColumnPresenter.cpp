/*
 * Builds what the plan column shows from the uninstaller slice, the workspace and the localizer,
 * and passes the user's choices back to the slice. Setting the slice or the workspace runs
 * follow(), which renews the signal connections, while a new localizer goes straight to refresh().
 * Each refresh rebuilds the row list and then emits outputsChanged, after which the text and flag
 * getters compute their values afresh from the inputs. The plan comes from the workspace and may
 * be a retained one, whereas the selection, the mode and the switches come from the slice. Actions
 * arrive as row numbers and are turned back into paths through the row ids.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanColumnPresenter.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidateRowTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallCandidateSections.h"
#include "Kelvane/AppUninstaller/AppUninstallCautionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanFrameTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

namespace {

// candidateRow() puts this before the path to form the row id, and candidatePathAt() cuts off the
// same number of characters, so both must use this one constant.
constexpr std::string_view candidateRowPrefix = "path:";

// The number is the enum value of the group: a group with value 1 gets "section:1", and its note
// gets "note:1". The differing prefixes keep the ids of headers, notes and candidates apart in the
// shared list.
std::string sectionRowID(AppUninstallCandidateGroup group) {
    return "section:" + std::to_string(static_cast<int>(group));
}

} // namespace

AppUninstallPlanColumnPresenter::AppUninstallPlanColumnPresenter(QObject* parent)
    : QObject(parent) {}

// Runs again whenever the slice or the workspace is replaced. The old connections go first,
// otherwise a former object would still trigger refreshes and a kept one would trigger them twice.
// Either input may be null, and the closing refresh then still runs, so rows from the earlier
// inputs do not linger.
void AppUninstallPlanColumnPresenter::follow() {
    connections_.disconnectAll();
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // The braced list deduces a single element type, so a signal added here must have the same
        // signature as the others.
        for (auto changed :
             {&S::appUninstallSelectionRevisionChanged, &S::appUninstallCautionAcknowledgedChanged,
              &S::appUninstallTargetModeChanged, &S::selectedInstalledAppIDChanged,
              &S::installedAppsChanged})
            connections_.add(
                connect(uninstaller_, changed, this, &AppUninstallPlanColumnPresenter::refresh));
    }
    // The shown plan changes with the workspace's display state.
    if (workspace_ != nullptr)
        connections_.add(connect(workspace_, &AppUninstallerWorkspacePresenter::outputsChanged,
                                 this, &AppUninstallPlanColumnPresenter::refresh));
    refresh();
}

void AppUninstallPlanColumnPresenter::refresh() {
    // The rows are replaced before the signal goes out, so a handler of outputsChanged that looks
    // at the list finds it in step with the getters.
    refreshRows();
    Q_EMIT outputsChanged();
}

// Hands out a copy of the plan, or none without a workspace. While another application's plan
// builds, this can be the previous application's plan.
std::optional<AppUninstallPlan> AppUninstallPlanColumnPresenter::shownPlan() const {
    if (workspace_ == nullptr)
        return std::nullopt;
    return workspace_->displayState().visiblePlan;
}

// Follows the selection in the slice and not the shown plan, so during a rebuild it names the
// application being prepared while the column still lists the old one.
std::optional<std::string> AppUninstallPlanColumnPresenter::selectedAppName() const {
    if (uninstaller_ == nullptr)
        return std::nullopt;
    const std::optional<InstalledAppDescriptor> app = uninstaller_->selectedInstalledApp();
    return app ? std::optional(app->displayName) : std::nullopt;
}

// Requires both the slice and the localizer, which are dereferenced without a check; refreshRows()
// returns early when either is null.
AppUninstallPlanListRow
AppUninstallPlanColumnPresenter::candidateRow(const UninstallCandidate& candidate,
                                              AppUninstallTint sectionTint) const {
    const AppUninstallerText words(localization_->lookup());
    AppUninstallPlanListRow row;
    // The path goes into the id as the bytes it has, without passing through QString, so
    // candidatePathAt() can give back exactly the same path even if it is not valid UTF-8.
    row.id = std::string(candidateRowPrefix) + candidate.path;
    row.kind = AppUninstallPlanRowKind::candidate;
    row.sectionTint = sectionTint;
    // A candidate has a tint of its own beside that of its section, while headers and notes use
    // the section's tint for both.
    row.tint = candidateTint(candidate);
    row.title = categoryTitle(candidate.category, words);
    row.statusText = candidateStatusTitle(candidate, words);
    row.pathText = candidate.path;
    row.explanation = categoryExplanation(candidate, words).value_or("");
    if (isRemovalBlockedByOwnerOrMode(candidate.path))
        row.appManagementHint = mayRequireAppManagementText(words);
    row.sizeText = candidateSizeText(candidate, words);
    row.revealTitle = showInFilesTitle(words);
    row.isSelected = uninstaller_->isAppUninstallCandidateSelected(candidate);
    // The caution switch takes part in this decision, so the flag holds only for the switch's
    // value at this refresh. setCandidateSelected() relies on it to turn down a choice.
    row.isToggleEnabled =
        isCandidateToggleEnabled(candidate, uninstaller_->appUninstallIncludeCautionPaths());
    row.canReveal = canRevealCandidate(candidate);
    return row;
}

// Rebuilds the whole list in display order: for each section its header, then the note about
// hidden files if there is one, then the candidates. When the plan, the slice or the localizer is
// missing the list is emptied instead of left as it was.
void AppUninstallPlanColumnPresenter::refreshRows() {
    const std::optional<AppUninstallPlan> plan = shownPlan();
    if (!plan || uninstaller_ == nullptr || localization_ == nullptr) {
        rows_.setRows({});
        return;
    }
    const AppUninstallerText words(localization_->lookup());
    std::vector<AppUninstallPlanListRow> rows;
    for (const AppUninstallCandidateSection& section :
         candidateSections(*plan, uninstaller_->appUninstallIncludeCautionPaths(), words)) {
        AppUninstallPlanListRow header;
        header.id = sectionRowID(section.group);
        header.kind = AppUninstallPlanRowKind::sectionHeader;
        header.sectionTint = header.tint = section.tint;
        header.title = section.title;
        header.countText = section.countText;
        rows.push_back(std::move(header));
        if (section.hiddenNote) {
            AppUninstallPlanListRow note;
            note.id = "note:" + std::to_string(static_cast<int>(section.group));
            note.kind = AppUninstallPlanRowKind::hiddenNote;
            note.sectionTint = note.tint = section.tint;
            note.noteText = *section.hiddenNote;
            rows.push_back(std::move(note));
        }
        for (const UninstallCandidate& candidate : section.rows)
            rows.push_back(candidateRow(candidate, section.tint));
        // The header was pushed in this same pass, so back() has a row to return even for a
        // section without candidates. With a header, a note and two candidates the mark lands on
        // the fourth row; with a header alone it lands on the header.
        rows.back().endsSection = true;
    }
    // A plan may yield no sections, and back() on an empty vector is undefined. The last row of
    // the list carries both end marks.
    if (!rows.empty())
        rows.back().endsPanel = true;
    rows_.setRows(std::move(rows));
}

// Recovers the path by dropping the five characters of the prefix: "path:/a/b" gives "/a/b". The
// kind is tested first because header and note ids hold no path.
std::optional<std::string> AppUninstallPlanColumnPresenter::candidatePathAt(int row) const {
    const AppUninstallPlanListRow* listed = rows_.at(row);
    if (listed == nullptr || listed->kind != AppUninstallPlanRowKind::candidate)
        return std::nullopt;
    return listed->id.substr(candidateRowPrefix.size());
}

void AppUninstallPlanColumnPresenter::setCandidateSelected(int row, bool selected) {
    const std::optional<std::string> path = candidatePathAt(row);
    // The path is tested first: having one proves that the row exists, which is what allows
    // rows_.at(row) to be dereferenced at the end of the condition.
    if (!path || uninstaller_ == nullptr || !rows_.at(row)->isToggleEnabled)
        return;
    // The path is a copy and not a reference into the row, so it stays valid if a signal raised by
    // this call rebuilds the list.
    uninstaller_->changeAppUninstallCandidateSelection(*path, selected);
}

// Applies the same guards as setCandidateSelected(), but asks canReveal, so a row whose toggle is
// disabled can still be revealed.
void AppUninstallPlanColumnPresenter::revealCandidate(int row) {
    const std::optional<std::string> path = candidatePathAt(row);
    if (path && uninstaller_ != nullptr && rows_.at(row)->canReveal)
        uninstaller_->revealInFileManager(*path);
}

// Takes the opposite of the value held by the slice at the time of the call; the presenter keeps
// no copy that could fall behind.
void AppUninstallPlanColumnPresenter::toggleAdditionalFiles() {
    if (uninstaller_ != nullptr)
        uninstaller_->setAppUninstallIncludeCautionPaths(
            !uninstaller_->appUninstallIncludeCautionPaths());
}

// The slice owns the flag. Its change signal is among those followed, which is how
// isCautionAcknowledged() comes to be read again.
void AppUninstallPlanColumnPresenter::setCautionAcknowledged(bool acknowledged) {
    if (uninstaller_ != nullptr)
        uninstaller_->setAppUninstallCautionAcknowledged(acknowledged);
}

// The words are made anew on each call, so a new localizer needs only a refresh. They are a
// temporary that lives until the end of the return expression, and qText converts the result
// within it.
template <typename Compose>
QString AppUninstallPlanColumnPresenter::localized(Compose compose) const {
    if (localization_ == nullptr)
        return {};
    return qText(compose(AppUninstallerText(localization_->lookup())));
}

// Without a slice the column counts as being in installed-app mode, which also decides the texts
// of the empty state.
AppUninstallTargetMode AppUninstallPlanColumnPresenter::mode() const {
    return uninstaller_ != nullptr ? uninstaller_->appUninstallTargetMode()
                                   : AppUninstallTargetMode::installedApp;
}

// ---- Frame

double AppUninstallPlanColumnPresenter::planSpacing() const {
    // The spacious spacing stands in until a workspace is set.
    return appUninstallerPlanSpacing(workspace_ != nullptr ? workspace_->layoutClass()
                                                           : AppUninstallerLayoutClass::spacious);
}

QString AppUninstallPlanColumnPresenter::fileGroupsTitle() const {
    // The kelvane:: qualifier is needed because the member of the same name hides the free
    // function; the additional-files getters below do likewise.
    return localized(
        [](const AppUninstallerText& words) { return kelvane::fileGroupsTitle(words); });
}

QString AppUninstallPlanColumnPresenter::updatingTitle() const {
    return localized([this](const AppUninstallerText& words) {
        return planUpdatingTexts(selectedAppName(), words).title;
    });
}

QString AppUninstallPlanColumnPresenter::updatingExplanation() const {
    return localized([this](const AppUninstallerText& words) {
        return planUpdatingTexts(selectedAppName(), words).explanation;
    });
}

// Without a selected application this becomes the text about scanning installed applications, see
// planBuildingText().
QString AppUninstallPlanColumnPresenter::buildingText() const {
    return localized([this](const AppUninstallerText& words) {
        return planBuildingText(selectedAppName(), words);
    });
}

QString AppUninstallPlanColumnPresenter::emptyTitle() const {
    return localized(
        [this](const AppUninstallerText& words) { return planEmptyTexts(mode(), words).title; });
}

QString AppUninstallPlanColumnPresenter::emptyMessage() const {
    return localized(
        [this](const AppUninstallerText& words) { return planEmptyTexts(mode(), words).message; });
}

// The symbol is a fixed name and not a translated text, yet it takes the same route, so it too is
// empty without a localizer.
QString AppUninstallPlanColumnPresenter::emptySymbol() const {
    return localized(
        [this](const AppUninstallerText& words) { return planEmptyTexts(mode(), words).symbol; });
}

QString AppUninstallPlanColumnPresenter::emptyNextTitle() const {
    return localized([this](const AppUninstallerText& words) {
        return planEmptyTexts(mode(), words).nextTitle;
    });
}

// localized() yields a single string, so the localizer is checked here directly. The result has
// three lines, or none without a localizer.
QStringList AppUninstallPlanColumnPresenter::emptyNextLines() const {
    if (localization_ == nullptr)
        return {};
    const AppUninstallPlanEmptyTexts texts =
        planEmptyTexts(mode(), AppUninstallerText(localization_->lookup()));
    return {qText(texts.nextLine1), qText(texts.nextLine2), qText(texts.nextLine3)};
}

// ---- Caution paths and additional files

bool AppUninstallPlanColumnPresenter::showsCautionBlock() const {
    return uninstaller_ != nullptr && uninstaller_->hasSelectedCautionCandidates();
}

QString AppUninstallPlanColumnPresenter::cautionTitle() const {
    return localized(
        [](const AppUninstallerText& words) { return cautionBlockTexts(words).title; });
}

QString AppUninstallPlanColumnPresenter::cautionMessage() const {
    return localized(
        [](const AppUninstallerText& words) { return cautionBlockTexts(words).message; });
}

QString AppUninstallPlanColumnPresenter::cautionAcknowledgementTitle() const {
    return localized([](const AppUninstallerText& words) {
        return cautionBlockTexts(words).acknowledgementTitle;
    });
}

bool AppUninstallPlanColumnPresenter::isCautionAcknowledged() const {
    return uninstaller_ != nullptr && uninstaller_->appUninstallCautionAcknowledged();
}

// Combines the slice's mode with the workspace's plan; without a plan the row is hidden whatever
// the mode.
bool AppUninstallPlanColumnPresenter::showsAdditionalFilesRow() const {
    const std::optional<AppUninstallPlan> plan = shownPlan();
    return plan && kelvane::showsAdditionalFilesRow(mode(), *plan);
}

QString AppUninstallPlanColumnPresenter::additionalFilesTitle() const {
    return localized(
        [](const AppUninstallerText& words) { return kelvane::additionalFilesTitle(words); });
}

QString AppUninstallPlanColumnPresenter::additionalFilesMessage() const {
    const std::optional<AppUninstallPlan> plan = shownPlan();
    if (!plan)
        return {};
    // Capturing the local plan by reference works because localized() calls the lambda before it
    // returns and does not store it.
    return localized([&plan](const AppUninstallerText& words) {
        return kelvane::additionalFilesMessage(*plan, words);
    });
}

QString AppUninstallPlanColumnPresenter::additionalFilesButtonTitle() const {
    // A missing slice counts as the switch being off, so the button still has a title.
    const bool include = uninstaller_ != nullptr && uninstaller_->appUninstallIncludeCautionPaths();
    return localized([include](const AppUninstallerText& words) {
        return kelvane::additionalFilesButtonTitle(include, words);
    });
}

} // namespace kelvane
