/*
 * Checks what the panel shown after an uninstall offers and says. The buttons depend on the
 * outcome, the distribution channel and the undo offer that is live at that moment; the texts
 * depend on the completion state, the seconds left for undo and the language. The last test covers
 * the starting values of the panel's animation and how the motion setting is settled.
 */
#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Button = AppUninstallCompletionButton;
using Outcome = AppUninstallCompletionOutcome;
using Channel = AppleDistributionChannel;

// The toast is the undo offer made for this removal; the one currently on offer is passed
// separately to completionButtons(), so the two can differ.
AppUninstallCompletionState completion(Outcome outcome, std::optional<UUID> toast) {
    AppUninstallCompletionState state;
    state.appName = "Tool";
    state.outcome = outcome;
    state.undoToastID = toast;
    return state;
}

TEST(AppUninstallCompletionPanelTextsTests, ButtonsFollowOutcomeChannelAndOffer) {
    const UUID offer = UUID::random();
    const UUID later = UUID::random();
    struct Case {
        const char* name;
        AppUninstallCompletionState state;
        Channel channel;
        std::optional<UUID> offered;
        std::vector<Button> expected;
    };
    // Remove another always comes first. Undo follows after a move to the Trash if the state's
    // offer is the one still live, so an expired or replaced offer drops it. The Trash button
    // empties on the direct channel and opens on the store and development ones. Other outcomes
    // get neither, even with a live offer, as the permanent case shows.
    const Case cases[] = {
        {"trash, live offer, direct",
         completion(Outcome::movedToTrash, offer),
         Channel::direct,
         offer,
         {Button::removeAnother, Button::undo, Button::emptyTrash}},
        {"trash, live offer, store",
         completion(Outcome::movedToTrash, offer),
         Channel::appStore,
         offer,
         {Button::removeAnother, Button::undo, Button::openTrash}},
        {"offer expired",
         completion(Outcome::movedToTrash, offer),
         Channel::direct,
         std::nullopt,
         {Button::removeAnother, Button::emptyTrash}},
        {"offer replaced",
         completion(Outcome::movedToTrash, offer),
         Channel::development,
         later,
         {Button::removeAnother, Button::openTrash}},
        {"no offer made",
         completion(Outcome::movedToTrash, std::nullopt),
         Channel::direct,
         std::nullopt,
         {Button::removeAnother, Button::emptyTrash}},
        {"permanent",
         completion(Outcome::deletedPermanently, offer),
         Channel::direct,
         offer,
         {Button::removeAnother}},
        {"administrator",
         completion(Outcome::elevatedRemoved, std::nullopt),
         Channel::direct,
         std::nullopt,
         {Button::removeAnother}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completionButtons(c.state, c.channel, c.offered), c.expected) << c.name;
}

TEST(AppUninstallCompletionPanelTextsTests, RussianDefaultKeysReadInEnglishFromTheEnglishTable) {
    LocalizationLookup english{"en_US", installedLocalizationCatalogue};
    LocalizationLookup russian{"ru_RU", installedLocalizationCatalogue};
    AppUninstallCompletionState state = completion(Outcome::movedToTrash, std::nullopt);
    // No leftover size is set, so one file is reported with zero bytes; the expected text has a
    // no-break space before the unit.
    state.leftoverCount = 1;
    // The 7 is the number of seconds left and appears on the undo button; the Russian texts below
    // pass 0, which drops the countdown.
    const auto en = completionTexts(state, 7, AppUninstallerText(english));
    EXPECT_EQ(en.title, "Tool removed");
    EXPECT_EQ(en.undo, "Undo · 7s");
    EXPECT_EQ(en.leftovers, "Zero\u00a0KB left in 1 file");
    EXPECT_EQ(en.subtitle, "Space returns after the Trash is emptied");
    const auto ru = completionTexts(state, 0, AppUninstallerText(russian));
    EXPECT_EQ(ru.title, "Tool удалён");
    EXPECT_EQ(ru.undo, "Отменить");
    const auto permanent = completionTexts(completion(Outcome::deletedPermanently, std::nullopt), 0,
                                           AppUninstallerText(english));
    // This state has no leftover count set, so the line is empty and not a report of zero files.
    EXPECT_EQ(permanent.leftovers, "");
    EXPECT_EQ(permanent.explanation,
              "The app was deleted permanently. The disk space is already free.");
}

TEST(AppUninstallCompletionPanelTextsTests, ReduceMotionStartsAtTheWholeAmount) {
    // With reduced motion the figure starts at its final value, 5000, and not at 0, leaving
    // nothing to count up.
    EXPECT_EQ(completionStart(5000, true).displayedFreed, 5000);
    // The fill is full even when nothing was freed, so it cannot be worked out by dividing by the
    // amount.
    EXPECT_EQ(completionStart(0, true).fillFraction, 1);
    EXPECT_EQ(completionStart(5000, false).displayedFreed, 0);
    // The first argument is an explicit choice and wins in both directions; the second decides
    // only when the first is absent.
    EXPECT_FALSE(effectiveReduceMotion(false, true));
    EXPECT_TRUE(effectiveReduceMotion(std::nullopt, true));
    EXPECT_TRUE(effectiveReduceMotion(true, false));
}

} // namespace
} // namespace kelvane
