/*
 * Finds a target that must not be cleaned up and words the refusal. cleanupGuardrailBlockOf
 * standardises each path, tests it against the high-risk roots and keeps one match, which
 * abbreviatedHomePath then shortens for display and cleanupGuardrailMessage places in the text.
 */
#include "Kelvane/Cleanup/CleanupGuardrail.h"

#include "ActionsEngine/CleanupPaths.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

std::string abbreviatedHomePath(std::string_view path, std::string_view homePath) {
    const std::string standardized = standardizedFilePath(path);
    const std::string home = standardizedFilePath(homePath);
    if (standardized == home)
        return "~";
    // The added slash keeps siblings out: with home /Users/al, the path /Users/alex does not start
    // with /Users/al/ and is returned whole, while /Users/al/Docs loses its first 9 characters and
    // becomes ~/Docs. A home of / is already a slash and gets no second one.
    const std::string prefix = home == "/" ? home : home + "/";
    if (!standardized.starts_with(prefix))
        return standardized;
    // Below the root as home, the whole path follows "~", which keeps its slash.
    return "~" + (home == "/" ? standardized : standardized.substr(home.size()));
}

std::string cleanupGuardrailMessage(LocalizationLookup& localization, std::string_view displayPath,
                                    bool isCollectorCleanup) {
    const std::string format =
        isCollectorCleanup
            ? localization.localizedString(
                  "cleanup.guardrail.high_risk_root.collector",
                  "Collector apply blocked: %@ is a high-risk root. Remove it and keep only "
                  "narrower targets before cleanup.")
            : localization.localizedString(
                  "cleanup.guardrail.high_risk_root.single",
                  "Cleanup blocked: %@ is a high-risk root. Drill down and select a narrower "
                  "folder before cleanup.");
    return formatString(format, localization.interfaceLocale(), displayPath);
}

std::optional<CleanupGuardrailBlock> cleanupGuardrailBlockOf(const std::vector<FileNode>& targets,
                                                             bool isCollectorCleanup,
                                                             std::string_view homePath,
                                                             LocalizationLookup& localization) {
    std::optional<std::string> first;
    for (const FileNode& target : targets) {
        // The engine drops an empty path; it must not stand for the working directory here.
        if (target.path.empty())
            continue;
        std::string standardized = standardizedFilePath(target.path);
        // Keeping the smallest path makes the result independent of the order of the targets: if
        // /usr and /System both count as high-risk, /System is reported either way, as S comes
        // before u in byte order.
        if (isHighRiskCleanupRoot(standardized, homePath) && (!first || standardized < *first))
            first = std::move(standardized);
    }
    if (!first)
        return std::nullopt;
    // The message is built from the display path, and both need first intact, so they are made
    // before the return moves the strings out.
    std::string displayPath = abbreviatedHomePath(*first, homePath);
    std::string message = cleanupGuardrailMessage(localization, displayPath, isCollectorCleanup);
    return CleanupGuardrailBlock{std::move(*first), std::move(displayPath), std::move(message)};
}

} // namespace kelvane
