// The guided apply sheet's preflight summary, consequences, technical details and paths.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanupSlice/PreflightLine.h"

#include <string>
#include <vector>

namespace kelvane {

// ---- Preflight summary, consequences, technical details and paths

namespace {

// Keeps the order and the number of lines, empty ones included, so row positions in the view match
// those in the source vector.
QStringList qTexts(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines)
        texts.push_back(qText(line));
    return texts;
}

} // namespace

// The member pointer picks which list of the stored preflight to read, so summary, warnings,
// blockers and commands share one null check and one conversion. The lines are put into words on
// each call with the current lookup rather than stored as finished text. With no preflight the
// list is empty, which looks the same as a preflight that had nothing to say.
QStringList DevCleanupGuidedApplySheetPresenter::preflightTexts(
    PreflightLines DevProfileGuidedPreflight::*lines) const {
    const DevProfileGuidedPreflight* stored = preflight();
    return stored == nullptr ? QStringList()
                             : qTexts(wordedLines(stored->*lines, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::preflightSummaryTitle() const {
    return qtext("common.preflight_summary", "Preflight Summary");
}

QString DevCleanupGuidedApplySheetPresenter::requirementsTitle() const {
    return qtext("dev_cleanup.guided_requirements.title", "Guided apply requirements");
}

// When the slice has no hint, the optional becomes an empty string. staleDryRunMessage() reads the
// same hint but supplies a text of its own when it is missing.
QString DevCleanupGuidedApplySheetPresenter::requirementsHint() const {
    if (!hasInputs() || !profile_)
        return {};
    return qText(devCleanup_->guidedApplyHint(*profile_).value_or(std::string()));
}

QStringList DevCleanupGuidedApplySheetPresenter::summaryLines() const {
    return preflightTexts(&DevProfileGuidedPreflight::summaryLines);
}

QString DevCleanupGuidedApplySheetPresenter::warningsTitle() const {
    return qtext("common.warnings", "Warnings");
}

QStringList DevCleanupGuidedApplySheetPresenter::warnings() const {
    return preflightTexts(&DevProfileGuidedPreflight::warnings);
}

QString DevCleanupGuidedApplySheetPresenter::blockersTitle() const {
    return qtext("common.blockers", "Blockers");
}

QStringList DevCleanupGuidedApplySheetPresenter::blockers() const {
    return preflightTexts(&DevProfileGuidedPreflight::blockers);
}

QString DevCleanupGuidedApplySheetPresenter::suggestedCommandsTitle() const {
    return qtext("common.suggested_commands", "Suggested Commands");
}

QStringList DevCleanupGuidedApplySheetPresenter::suggestedCommands() const {
    return preflightTexts(&DevProfileGuidedPreflight::suggestedCommands);
}

QString DevCleanupGuidedApplySheetPresenter::consequencesTitle() const {
    return qtext("dev_cleanup.potential_consequences.title", "Potential Consequences");
}

// Asks the slice directly and does not go through preflightTexts(), so consequences can be listed
// before any preflight is stored.
QStringList DevCleanupGuidedApplySheetPresenter::consequences() const {
    if (!hasInputs() || !profile_)
        return {};
    return qTexts(devCleanup_->guidedApplyConsequences(*profile_));
}

QString DevCleanupGuidedApplySheetPresenter::technicalDetailsTitle() const {
    return qtext("common.technical_details", "Technical Details");
}

// Docker gets its own title because its paths are not what the cleanup removes, as pathsNote()
// spells out. For other profiles they are headed as affected paths.
QString DevCleanupGuidedApplySheetPresenter::pathsTitle() const {
    if (isDocker())
        return qtext("dev_cleanup.paths_section.detected_docker_roots",
                     "Detected Docker Data Roots");
    return qtext("dev_cleanup.paths_section.affected_paths", "Affected Paths");
}

// The fallback text promises that Docker directories are not deleted, so it must be changed if the
// Docker apply ever does more than run prune commands.
QString DevCleanupGuidedApplySheetPresenter::pathsNote() const {
    if (!isDocker())
        return {};
    return qtext("dev_cleanup.docker.paths_info",
                 "These paths are used for footprint detection only. Apply Cleanup runs Docker "
                 "prune commands and does not delete these directories.");
}

// Lists the paths recorded by the detection without looking at the disk again, so one removed
// since then still appears until the detection is renewed.
QStringList DevCleanupGuidedApplySheetPresenter::paths() const {
    const DevProfileDetection* found = detection();
    return found == nullptr ? QStringList() : qTexts(found->existingPaths);
}

// The inner lookup supplies the fallback of the outer one: the shared key comes first, then the
// sheet's own key, then the English "Show in Files". This text needs only the localization, so
// that pointer alone is tested.
QString DevCleanupGuidedApplySheetPresenter::openTitle() const {
    if (localization_ == nullptr)
        return {};
    return qText(localization_->lookup().localizedString(
        "common.open", localization_->lookup().localizedString(
                           "dev_cleanup.guided_apply.show_in_files", "Show in Files")));
}

// Hands the row index on as received, together with the profile. The guard here covers a missing
// slice or profile and not the index.
void DevCleanupGuidedApplySheetPresenter::openPath(int index) {
    if (devCleanup_ != nullptr && profile_)
        devCleanup_->revealDetectedPath(profileID(), index);
}

} // namespace kelvane
