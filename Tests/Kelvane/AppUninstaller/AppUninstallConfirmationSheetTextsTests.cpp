/*
 * Checks the wording and the yes/no flags of the sheet that asks for confirmation before an app is
 * removed. The small helpers build an app and a set of preflight counts, the tests put them into
 * an inputs value, and one call turns that value into finished texts which are compared with
 * literals. That call returns a snapshot, so a test that changes its inputs has to call again
 * before it looks at the result. English wording comes from the defaults in the code, since the
 * lookup has no table behind it, while Russian wording comes from the installed catalogue.
 */
#include "Kelvane/AppUninstaller/AppUninstallConfirmationSheetTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Inputs = AppUninstallConfirmationSheetInputs;

// Three kinds of identifier can be asked for: the default one, std::nullopt for none, and "" for
// one that is present but empty. The fallback test needs the last two apart to show that both end
// as an empty text.
InstalledAppDescriptor tool(std::optional<std::string> bundleID = "com.example.tool") {
    InstalledAppDescriptor app;
    app.displayName = "Tool";
    app.bundleID = std::move(bundleID);
    app.bundlePath = "/Applications/Tool.app";
    return app;
}

// Sets just the three skipped-item counts. A test that also needs the selected count, bytes or
// caution count must set them on the result.
AppUninstallPreflight preflight(int sip, int blocked, int missing) {
    AppUninstallPreflight counts;
    counts.sipProtectedCount = sip;
    counts.blockedCount = blocked;
    counts.missingCount = missing;
    return counts;
}

class AppUninstallConfirmationSheetTextsTests : public ::testing::Test {
protected:
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU", installedLocalizationCatalogue};
    // Must stay below `english`: members are initialized in declaration order, and this one is
    // built from that lookup.
    AppUninstallerText text{english};
};

TEST_F(AppUninstallConfirmationSheetTextsTests, ItemCountIsOneOnlyForExactlyOne) {
    // Zero takes the plural like 2 does, and 12345 shows that the number is grouped by the locale
    // before it is put into the phrase.
    const std::pair<std::int64_t, std::string> cases[] = {
        {1, "1 item"}, {0, "0 items"}, {2, "2 items"}, {12'345, "12,345 items"}};
    for (const auto& [count, expected] : cases)
        EXPECT_EQ(confirmationItemCountText(count, text), expected) << count;
    // Russian picks the noun by the last digits, not by "one or more": 21 ends in 1 without being
    // 11, so it takes the same form as 1, while 3 and 5 take two different plurals.
    const AppUninstallerText ru(russian);
    EXPECT_EQ(confirmationItemCountText(1, ru), "1 объект");
    EXPECT_EQ(confirmationItemCountText(3, ru), "3 объекта");
    EXPECT_EQ(confirmationItemCountText(5, ru), "5 объектов");
    EXPECT_EQ(confirmationItemCountText(21, ru), "21 объект");
}

// Dividers stand only between shown rows, in the fixed order system-protected, without access,
// already removed.
TEST_F(AppUninstallConfirmationSheetTextsTests, SkippedRowsHaveDividersOnlyBetweenShownRows) {
    struct Case {
        AppUninstallPreflight counts;
        // Expected text of a row and whether it carries a divider. The divider belongs to the
        // lower of two rows, so the first shown row has false whichever count it stands for.
        std::vector<std::pair<std::string, bool>> rows;
    };
    // A zero count drops its row. With counts 1, 0, 3 the third kind becomes the second row and
    // still gets its divider, so the flag depends on what has been shown before and not on a
    // direct neighbour.
    const Case cases[] = {
        {preflight(0, 0, 0), {}},
        {preflight(0, 2, 0), {{"2 without access", false}}},
        {preflight(1, 0, 3), {{"1 system-protected", false}, {"3 already removed", true}}},
        {preflight(0, 4, 1), {{"4 without access", false}, {"1 already removed", true}}},
        {preflight(1, 2, 3),
         {{"1 system-protected", false}, {"2 without access", true}, {"3 already removed", true}}},
    };
    for (const Case& c : cases) {
        // Collecting the rows into pairs lets one comparison cover their number, order, text and
        // dividers.
        std::vector<std::pair<std::string, bool>> rows;
        for (const AppUninstallSkippedItemRow& row : skippedItemRows(c.counts, text))
            rows.emplace_back(row.text, row.showsDivider);
        EXPECT_EQ(rows, c.rows);
    }
    // No preflight at all reads like one whose counts are all zero: no rows.
    EXPECT_TRUE(skippedItemRows(std::nullopt, text).empty());
}

TEST_F(AppUninstallConfirmationSheetTextsTests, NameAndIdentifierFallBackWithoutAPlan) {
    struct Case {
        const char* name;
        std::optional<InstalledAppDescriptor> planApp;
        std::optional<std::string> selected;
        std::string appName;
        std::string identifier;
        // Also the expected value for the store badge and the store note, because all three depend
        // on whether there is a plan.
        bool icon;
    };
    // The first row gives the plan and the selection different names, "Tool" and "Other", to show
    // that the plan wins. The last has neither, so the name falls back to a generic phrase.
    const Case cases[] = {
        {"plan", tool(), "Other", "Tool", "com.example.tool", true},
        {"plan without identifier", tool(std::nullopt), std::nullopt, "Tool", "", true},
        {"plan with empty identifier", tool(""), std::nullopt, "Tool", "", true},
        {"selected app only", std::nullopt, "Other", "Other", "", false},
        {"nothing", std::nullopt, std::nullopt, "selected app", "", false},
    };
    for (const Case& c : cases) {
        Inputs inputs;
        inputs.planApp = c.planApp;
        inputs.selectedAppName = c.selected;
        // Set in each case, so that a missing badge can only come from the missing plan and not
        // from a missing receipt.
        inputs.hasStoreReceipt = true;
        const AppUninstallConfirmationSheetTexts texts =
            appUninstallConfirmationSheetTexts(inputs, text);
        EXPECT_EQ(texts.appName, c.appName) << c.name;
        EXPECT_EQ(texts.bundleIdentifier, c.identifier) << c.name;
        EXPECT_EQ(texts.showsAppIcon, c.icon) << c.name;
        // The receipt counts only for a plan's bundle.
        EXPECT_EQ(texts.showsStoreBadge, c.icon) << c.name;
        EXPECT_EQ(texts.storeNote.empty(), !c.icon) << c.name;
    }
}

TEST_F(AppUninstallConfirmationSheetTextsTests, FiguresComeFromThePreflightElseTheSelection) {
    // With neither plan nor preflight the figures come from the selection, and a count of zero is
    // still written out.
    Inputs inputs;
    inputs.selectionCount = 0;
    inputs.selectionBytes = 0;
    AppUninstallConfirmationSheetTexts texts = appUninstallConfirmationSheetTexts(inputs, text);
    EXPECT_EQ(texts.itemCountText, "0 items");
    // Number and unit are joined by a no-break space; an ordinary space in the literal would not
    // match.
    EXPECT_EQ(texts.bytesText, "Zero\u00a0KB");
    EXPECT_FALSE(texts.showsCaution);
    EXPECT_FALSE(texts.showsRunning);
    EXPECT_TRUE(texts.skippedRows.empty());

    inputs.planApp = tool();
    // Deliberately at odds with the preflight's count of 1 set below: "1 item" in the result
    // proves that the preflight wins over the selection.
    inputs.selectionCount = 9;
    inputs.preflight = preflight(0, 1, 0);
    inputs.preflight->selectedCount = 1;
    // Expected as 2 MB, which holds for decimal units: 2,000,000 / 1,000,000 = 2.
    inputs.preflight->selectedBytes = 2'000'000;
    inputs.preflight->selectedCautionCount = 0;
    inputs.runningCopyCount = 0;
    texts = appUninstallConfirmationSheetTexts(inputs, text);
    EXPECT_EQ(texts.itemCountText, "1 item");
    EXPECT_EQ(texts.bytesText, "2\u00a0MB");
    EXPECT_FALSE(texts.showsCaution);
    EXPECT_FALSE(texts.showsRunning);
    ASSERT_EQ(texts.skippedRows.size(), 1u);

    // Both warnings were off at zero in the call before; a count above zero turns each on and also
    // enters its wording.
    inputs.preflight->selectedCautionCount = 2;
    inputs.runningCopyCount = 2;
    texts = appUninstallConfirmationSheetTexts(inputs, text);
    EXPECT_TRUE(texts.showsCaution);
    EXPECT_EQ(texts.cautionTitle, "2 items may contain your data");
    EXPECT_TRUE(texts.showsRunning);
    EXPECT_EQ(texts.runningTitle, "Tool is open");
    EXPECT_EQ(texts.runningMessage, "Each of these 2 copies will be quit before removal. Unsaved "
                                    "work in them may be lost.");
    // One copy switches the message to the singular and drops the number.
    inputs.runningCopyCount = 1;
    EXPECT_EQ(appUninstallConfirmationSheetTexts(inputs, text).runningMessage,
              "It will be quit before removal. Unsaved work in it may be lost.");
}

TEST_F(AppUninstallConfirmationSheetTextsTests, ActionDecidesWordsButtonAndReturnKey) {
    Inputs inputs;
    inputs.planApp = tool();
    inputs.preflight = preflight(0, 0, 0);
    // Gives the sheet a caution message to show, whose wording differs between the two actions.
    inputs.preflight->selectedCautionCount = 1;
    const AppUninstallConfirmationSheetTexts move =
        appUninstallConfirmationSheetTexts(inputs, text);
    // The first result was built with the default action, moving to Trash. Nothing else changes
    // between the two calls, so each difference checked below comes from the action.
    inputs.action = CleanupActionKind::deletePermanently;
    const AppUninstallConfirmationSheetTexts remove =
        appUninstallConfirmationSheetTexts(inputs, text);

    EXPECT_EQ(move.actionSubtitle, "will be moved to Trash");
    EXPECT_EQ(remove.actionSubtitle, "will be deleted permanently");
    EXPECT_EQ(move.cautionMessage,
              "Included — they’ll go to the Trash too. Review first if unsure.");
    EXPECT_EQ(remove.cautionMessage, "Included — they’ll be deleted too. Review first if unsure.");
    EXPECT_EQ(move.actionNote, "You can undo while the items are still in Trash.");
    EXPECT_EQ(move.actionNoteSymbol, "arrow.uturn.backward");
    EXPECT_EQ(remove.actionNote, "This action cannot be undone.");
    EXPECT_EQ(remove.actionNoteSymbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(move.confirmTitle, "Move to Trash");
    EXPECT_EQ(move.confirmSymbol, "trash.fill");
    EXPECT_EQ(remove.confirmTitle, "Delete Permanently");
    EXPECT_EQ(remove.confirmSymbol, "trash.slash.fill");
    // Return confirms the move, which can be undone, but not the permanent deletion, which needs a
    // deliberate click.
    EXPECT_TRUE(move.confirmsOnReturn);
    EXPECT_FALSE(remove.confirmsOnReturn);
    EXPECT_FALSE(move.isDestructive);
    EXPECT_TRUE(remove.isDestructive);
    EXPECT_EQ(move.cancelTitle, "Cancel");
}

TEST_F(AppUninstallConfirmationSheetTextsTests, StoreNoteSaysTheSystemAndIsRussianByLanguage) {
    Inputs inputs;
    inputs.planApp = tool();
    inputs.hasStoreReceipt = true;
    EXPECT_EQ(appUninstallConfirmationSheetTexts(inputs, text).storeNote,
              "Store-installed app — the system may still ask you to finish removal from the "
              "launcher.");
    const AppUninstallConfirmationSheetTexts ru =
        appUninstallConfirmationSheetTexts(inputs, AppUninstallerText(russian));
    // Compares just the opening words, enough to tell the language and the sentence; the whole
    // note is printed on failure.
    EXPECT_TRUE(ru.storeNote.starts_with("Приложение установлено из магазина — система"))
        << ru.storeNote;
    EXPECT_EQ(ru.confirmTitle, "Переместить в корзину");
}

} // namespace
} // namespace kelvane
