#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

namespace {

using Button = AppUninstallCompletionButton;
using Outcome = AppUninstallCompletionOutcome;

std::string completionSubtitle(Outcome outcome, const AppUninstallerText& text) {
    switch (outcome) {
    case Outcome::movedToTrash:
        return text.keyedRussianDefault("app_uninstaller.completion.trash.subtitle",
                                        "Место вернётся после очистки корзины");
    case Outcome::deletedPermanently:
        return text.keyedRussianDefault("app_uninstaller.completion.permanent.subtitle",
                                        "Место уже освобождено");
    case Outcome::elevatedRemoved:
        break;
    }
    return text.keyedRussianDefault("app_uninstaller.completion.elevated.subtitle",
                                    "Удалено с правами администратора, место уже освобождено");
}

std::string completionExplanation(Outcome outcome, const AppUninstallerText& text) {
    if (outcome == Outcome::movedToTrash)
        return text.keyedRussianDefault(
            "app_uninstaller.completion.trash.explanation",
            "Приложение находится в корзине. Место на диске освободится после её очистки.");
    return text.keyedRussianDefault("app_uninstaller.completion.permanent.explanation",
                                    "Приложение удалено навсегда. Место на диске уже освобождено.");
}

std::string leftoversText(const AppUninstallCompletionState& completion,
                          const AppUninstallerText& text) {
    if (completion.leftoverBytes <= 0 && completion.leftoverCount < 1)
        return {};
    const std::string pattern =
        text.plural("app_uninstaller.completion.leftovers.remaining",
                    "{count, plural, one {Осталось %@ в # файле} other {Осталось %@ в # файлах}}",
                    completion.leftoverCount);
    return text.format(pattern, text.bytes(completion.leftoverBytes));
}

std::string completionUndoTitle(int countdownSeconds, const AppUninstallerText& text) {
    if (countdownSeconds >= 1)
        return text.format(
            text.keyedRussianDefault("app_uninstaller.completion.action.undo.countdown",
                                     "Отменить · %@s"),
            std::to_string(countdownSeconds));
    return text.keyedRussianDefault("app_uninstaller.completion.action.undo", "Отменить");
}

} // namespace

bool matchesUndoOffer(const std::optional<UUID>& completionUndoToastID,
                      const std::optional<UUID>& offeredToastID) {
    return completionUndoToastID && offeredToastID && *completionUndoToastID == *offeredToastID;
}

std::vector<AppUninstallCompletionButton>
completionButtons(const AppUninstallCompletionState& completion, AppleDistributionChannel channel,
                  const std::optional<UUID>& offeredToastID) {
    std::vector<Button> buttons{Button::removeAnother};
    if (completion.outcome != Outcome::movedToTrash)
        return buttons;
    if (matchesUndoOffer(completion.undoToastID, offeredToastID))
        buttons.push_back(Button::undo);
    buttons.push_back(channel == AppleDistributionChannel::direct ? Button::emptyTrash
                                                                  : Button::openTrash);
    return buttons;
}

AppUninstallCompletionTexts completionTexts(const AppUninstallCompletionState& completion,
                                            int undoCountdownSeconds,
                                            const AppUninstallerText& text) {
    return {
        .title =
            text.format(text.keyedRussianDefault("app_uninstaller.completion.title", "%@ удалён"),
                        completion.appName),
        .subtitle = completionSubtitle(completion.outcome, text),
        .explanation = completionExplanation(completion.outcome, text),
        .leftovers = leftoversText(completion, text),
        .removeAnother = text.keyedRussianDefault(
            "app_uninstaller.completion.action.remove_another", "Удалить ещё одно"),
        .undo = completionUndoTitle(undoCountdownSeconds, text),
        .emptyTrash = text.keyedRussianDefault("app_uninstaller.completion.action.empty_trash",
                                               "Очистить корзину"),
        .openTrash = text.keyedRussianDefault("app_uninstaller.completion.action.open_trash",
                                              "Открыть корзину"),
        .viewLeftovers = text.keyedRussianDefault(
            "app_uninstaller.completion.action.view_leftovers", "Посмотреть остатки →"),
    };
}

AppUninstallCompletionStart completionStart(std::int64_t freedBytes, bool reduceMotion) {
    if (reduceMotion)
        return {freedBytes, 1};
    return {};
}

bool effectiveReduceMotion(std::optional<bool> override, bool systemReduceMotion) {
    return override.value_or(systemReduceMotion);
}

} // namespace kelvane
