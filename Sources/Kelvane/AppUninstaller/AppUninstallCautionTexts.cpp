/*
 * Supplies the wording around caution paths: the block asking for confirmation, and the row that
 * shows or hides the additional files. The plan gives only its count of caution candidates; the
 * switch itself is held by the caller and passed in.
 */
#include "Kelvane/AppUninstaller/AppUninstallCautionTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

AppUninstallCautionBlockTexts cautionBlockTexts(const AppUninstallerText& text) {
    // Filled by position as title, message and acknowledgement. All three are strings, so a
    // swapped order would still compile and show the wrong text.
    return {text.keyed("app_uninstaller.caution_paths_selected.title", "Files need your review"),
            text.keyed("app_uninstaller.caution_paths_selected.message",
                       "These files may include shared data. Review them carefully before "
                       "Preview Removal."),
            text.keyed("app_uninstaller.caution_paths_selected.ack_toggle",
                       "I reviewed these files and want to continue.")};
}

bool showsAdditionalFilesRow(AppUninstallTargetMode mode, const AppUninstallPlan& plan) {
    return mode == AppUninstallTargetMode::removedAppLeftovers && plan.cautionCandidateCount() > 0;
}

std::string additionalFilesTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.additional_files.title", "Remove More App Data");
}

// The count is formatted first and then put in place of %@. "file(s)" serves one and many alike,
// so no plural rule is needed.
std::string additionalFilesMessage(const AppUninstallPlan& plan, const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.additional_files.message",
                                  "%@ extra file(s) may contain shared app data and need manual "
                                  "review."),
                       text.count(plan.cautionCandidateCount()));
}

// Names what a press will do, not the present state: while caution paths are included it offers to
// hide them.
std::string additionalFilesButtonTitle(bool includeCautionPaths, const AppUninstallerText& text) {
    return includeCautionPaths
               ? text.keyed("app_uninstaller.additional_files.hide", "Hide Additional Files")
               : text.keyed("app_uninstaller.additional_files.show", "Show Additional Files");
}

} // namespace kelvane
