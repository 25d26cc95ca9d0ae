/*
 * Builds the texts for the preview issues and decides when each applies. The functions keep no
 * state: they work from the count or access facts handed in and take their wording from the given
 * text source. An empty optional means that there is nothing to show.
 */
#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>

namespace kelvane {

// The outer minimum matters when collapsed with few issues. With a limit of 4, 7 issues show 4
// collapsed and 7 expanded, while 3 show 3 either way.
int shownPreviewIssueCount(int count, bool expanded) {
    return std::min(expanded ? count : collapsedPreviewIssueLimit, count);
}

std::string previewIssuesTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.preview.issues.title", "Show Preview Issues");
}

std::optional<std::string> previewIssuesCountLine(int count, bool expanded,
                                                  const AppUninstallerText& text) {
    // At or below the limit nothing is hidden, so a count would add nothing. Above it the line
    // stays when expanded, as in "Showing 7 of 7 issues."
    if (count <= collapsedPreviewIssueLimit)
        return std::nullopt;
    // The placeholders are numbered so that a translation can swap the two counts.
    return text.format(
        text.keyed("app_uninstaller.preview.issues.showing_count", "Showing %1$@ of %2$@ issues."),
        text.count(shownPreviewIssueCount(count, expanded)), text.count(count));
}

std::optional<std::string> fileManagerRemovalTip(const AppUninstallAccessFacts& facts,
                                                 const AppUninstallerText& text) {
    // The denied path is only tested for presence and does not appear in the tip.
    if (!facts.deniedAppBundlePathForFinder || facts.isDirectBuild)
        return std::nullopt;
    return text.keyed("app_uninstaller.tip.drag_to_trash_in_finder",
                      "Tip: drag the app to the Trash in the file manager — the system will ask "
                      "for your administrator password if needed.");
}

std::optional<AppUninstallBroaderAccessHint> broaderAccessHint(const AppUninstallAccessFacts& facts,
                                                               const AppUninstallerText& text) {
    if (!facts.showsBroaderAccessHint)
        return std::nullopt;
    return AppUninstallBroaderAccessHint{
        text.keyed("app_uninstaller.preview_issues.broader_access.title",
                   "Need broader system access?"),
        text.keyed("app_uninstaller.preview_issues.broader_access.message",
                   "This copy of Kelvane runs inside a sandbox. For cleanup that the sandbox still "
                   "blocks here, install Kelvane from its direct package."),
        text.keyed("app_uninstaller.preview_issues.broader_access.action",
                   "Learn about Direct build")};
}

} // namespace kelvane
