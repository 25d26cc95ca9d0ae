#pragma once

#include <optional>
#include <string>

namespace kelvane {

class AppUninstallerText;
struct AppUninstallAccessFacts;

/// The collapsed list shows this many issues; the expanded one shows all.
inline constexpr int collapsedPreviewIssueLimit = 4;

/// How many of `count` issues the list shows.
int shownPreviewIssueCount(int count, bool expanded);

/// "Show Preview Issues", the disclosure's label.
std::string previewIssuesTitle(const AppUninstallerText& text);

/// "Showing <shown> of <count> issues.", only for more issues than the collapsed list holds.
std::optional<std::string> previewIssuesCountLine(int count, bool expanded,
                                                  const AppUninstallerText& text);

/// The tip to remove the protected bundle in the file manager, after a denial of a build that
/// cannot remove it with administrator rights itself.
std::optional<std::string> fileManagerRemovalTip(const AppUninstallAccessFacts& facts,
                                                 const AppUninstallerText& text);

/// The card that points a store build to the direct one: title, explanation, button.
struct AppUninstallBroaderAccessHint {
    std::string title;
    std::string explanation;
    std::string buttonTitle;

    friend bool operator==(const AppUninstallBroaderAccessHint&,
                           const AppUninstallBroaderAccessHint&) = default;
};

/// None unless the facts call for the hint.
std::optional<AppUninstallBroaderAccessHint> broaderAccessHint(const AppUninstallAccessFacts& facts,
                                                               const AppUninstallerText& text);

} // namespace kelvane
