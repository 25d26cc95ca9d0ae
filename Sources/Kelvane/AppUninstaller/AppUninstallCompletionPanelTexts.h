#pragma once

#include "Kelvane/AppUninstaller/AppUninstallCompletionState.h"

#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/AppleDistributionChannel.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The completion panel's buttons, in the order they stand.
enum class AppUninstallCompletionButton { removeAnother, undo, emptyTrash, openTrash };

/// Undo needs a live offer with the completion's own id: two absent ids never match.
bool matchesUndoOffer(const std::optional<UUID>& completionUndoToastID,
                      const std::optional<UUID>& offeredToastID);

/// Remove another always; after a move to the Trash, Undo while the offer matches, then Empty
/// Trash in a direct build or Open Trash in any other.
std::vector<AppUninstallCompletionButton>
completionButtons(const AppUninstallCompletionState& completion, AppleDistributionChannel channel,
                  const std::optional<UUID>& offeredToastID);

/// What the panel says, in the interface language.
struct AppUninstallCompletionTexts {
    std::string title;
    std::string subtitle;
    std::string explanation;
    /// Empty when nothing was left behind.
    std::string leftovers;
    std::string removeAnother;
    std::string undo;
    std::string emptyTrash;
    std::string openTrash;
    std::string viewLeftovers;

    friend bool operator==(const AppUninstallCompletionTexts&,
                           const AppUninstallCompletionTexts&) = default;
};

AppUninstallCompletionTexts completionTexts(const AppUninstallCompletionState& completion,
                                            int undoCountdownSeconds,
                                            const AppUninstallerText& text);

/// The figure and bar the panel starts from: the whole amount at once under reduce motion.
struct AppUninstallCompletionStart {
    std::int64_t displayedFreed = 0;
    double fillFraction = 0;
};

AppUninstallCompletionStart completionStart(std::int64_t freedBytes, bool reduceMotion);

/// The override when set, else the desktop's setting.
bool effectiveReduceMotion(std::optional<bool> override, bool systemReduceMotion);

} // namespace kelvane
