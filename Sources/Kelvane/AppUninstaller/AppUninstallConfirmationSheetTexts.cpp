/*
 * Works out every text and flag of the removal confirmation sheet from one set of inputs, without
 * keeping state. The main function fills a single result in steps, and the order matters: the name
 * and the store badge are set first because later steps read them back from the result. Figures
 * come from the preflight when there is one and otherwise from the plain selection. The skipped
 * rows, the item count and the running-copy line are also offered as functions of their own.
 */
#include "Kelvane/AppUninstaller/AppUninstallConfirmationSheetTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// The plan's application comes first, as it is the one being removed; the selected application
// stands in until there is a plan, and a generic phrase when there is neither.
std::string targetAppName(const AppUninstallConfirmationSheetInputs& inputs,
                          const AppUninstallerText& text) {
    if (inputs.planApp)
        return inputs.planApp->displayName;
    if (inputs.selectedAppName)
        return *inputs.selectedAppName;
    return text.keyed("app_uninstaller.confirmation.fallback_app_name", "selected app");
}

// Empty both without a plan and for an application that has no bundle identifier.
std::string targetBundleIdentifier(const AppUninstallConfirmationSheetInputs& inputs) {
    return inputs.planApp ? inputs.planApp->bundleID.value_or(std::string()) : std::string();
}

void fillSelectionSummary(AppUninstallConfirmationSheetTexts& texts,
                          const AppUninstallConfirmationSheetInputs& inputs,
                          const AppUninstallerText& text) {
    const bool deletes = inputs.action == CleanupActionKind::deletePermanently;
    // Count and bytes switch source on the same condition, so the two figures always describe the
    // same set of items.
    const std::int64_t count =
        inputs.preflight ? inputs.preflight->selectedCount : inputs.selectionCount;
    const std::int64_t bytes =
        inputs.preflight ? inputs.preflight->selectedBytes : inputs.selectionBytes;
    texts.itemCountText = confirmationItemCountText(count, text);
    texts.bytesText = text.bytes(bytes);
    texts.actionSubtitle =
        deletes
            ? text.keyed("app_uninstaller.confirm.subtitle.delete", "will be deleted permanently")
            : text.keyed("app_uninstaller.confirm.subtitle.move", "will be moved to Trash");
}

// Needs texts.appName to be filled already, as the running title is built from it. Titles and
// messages are set even when their card is hidden, so the flags alone decide what shows.
void fillCautionAndRunningCards(AppUninstallConfirmationSheetTexts& texts,
                                const AppUninstallConfirmationSheetInputs& inputs,
                                const AppUninstallerText& text) {
    const bool deletes = inputs.action == CleanupActionKind::deletePermanently;
    // Without a preflight the number of caution items is unknown; zero keeps the card hidden.
    const int cautionCount = inputs.preflight ? inputs.preflight->selectedCautionCount : 0;
    texts.showsCaution = cautionCount >= 1;
    texts.cautionTitle = text.plural("app_uninstaller.confirm.caution.title",
                                     "{count, plural, =1 {# item may contain your data} other {# "
                                     "items may contain your data}}",
                                     cautionCount);
    texts.cautionMessage =
        deletes ? text.keyed("app_uninstaller.confirm.caution.message.delete",
                             "Included — they’ll be deleted too. Review first if unsure.")
                : text.keyed("app_uninstaller.confirm.caution.message.move",
                             "Included — they’ll go to the Trash too. Review first if unsure.");
    // The copies as last read off the main thread, not the preflight's reading of the moment:
    // the card names each of them.
    texts.showsRunning = inputs.preflight.has_value() && inputs.runningCopyCount >= 1;
    // The title names the application once however many copies run; the message below carries the
    // number.
    texts.runningTitle = text.format(
        text.keyed("app_uninstaller.confirm.running.title", "%@ is open"), texts.appName);
    texts.runningMessage = text.plural(
        "app_uninstaller.confirm.running.message",
        "{count, plural, =1 {It will be quit before removal. Unsaved work in it may be lost.} "
        "other {Each of these # copies will be quit before removal. Unsaved work in them may be "
        "lost.}}",
        inputs.runningCopyCount);
}

// Reads texts.showsStoreBadge, so the badge must be decided before this runs. Without the badge
// the store note stays empty.
void fillNotesAndButtons(AppUninstallConfirmationSheetTexts& texts,
                         const AppUninstallConfirmationSheetInputs& inputs,
                         const AppUninstallerText& text) {
    const bool deletes = inputs.action == CleanupActionKind::deletePermanently;
    if (texts.showsStoreBadge)
        texts.storeNote = text.keyed("app_uninstaller.confirmation.message.store_note",
                                     "Store-installed app — the system may still ask you to "
                                     "finish removal from the launcher.");
    texts.actionNoteSymbol = deletes ? "exclamationmark.triangle.fill" : "arrow.uturn.backward";
    texts.actionNote = deletes ? text.keyed("app_uninstaller.confirmation.message.delete_note",
                                            "This action cannot be undone.")
                               : text.keyed("app_uninstaller.confirmation.message.move_note",
                                            "You can undo while the items are still in Trash.");
    texts.isDestructive = deletes;
    texts.cancelTitle = text.keyed("common.cancel", "Cancel");
    texts.confirmTitle = deletes
                             ? text.keyed("cleanup.action.delete_permanently", "Delete Permanently")
                             : text.keyed("cleanup.action.move_to_trash", "Move to Trash");
    texts.confirmSymbol = deletes ? "trash.slash.fill" : "trash.fill";
    // Return confirms only the move to the Trash. A permanent deletion, which the note above says
    // can't be undone, doesn't get that shortcut.
    texts.confirmsOnReturn = !deletes;
}

} // namespace

// One item has its own key because the plural pattern has only an "other" form and would give "1
// items". Zero goes through the pattern and gives "0 items".
std::string confirmationItemCountText(std::int64_t count, const AppUninstallerText& text) {
    if (count == 1)
        return text.keyed("app_uninstaller.confirm.items.one", "1 item");
    return text.plural("app_uninstaller.confirm.items.other", "{count, plural, other {# items}}",
                       count);
}

std::vector<AppUninstallSkippedItemRow>
skippedItemRows(const std::optional<AppUninstallPreflight>& preflight,
                const AppUninstallerText& text) {
    std::vector<AppUninstallSkippedItemRow> rows;
    // Without a preflight nothing is known to be skipped, so the list is empty.
    if (!preflight)
        return rows;
    // Adds a row only for a count of at least one. The last field is worked out before the row
    // goes in, so it is false for the first row and true for each later one, whichever kinds are
    // present. With no protected, 2 blocked and 1 missing item, the rows are "2 without access"
    // with false and "1 already removed" with true.
    const auto add = [&](int count, std::string kind, std::string symbol, std::string_view key,
                         std::string_view english) {
        if (count < 1)
            return;
        rows.push_back({std::move(kind), std::move(symbol),
                        text.format(text.keyed(key, english), text.count(count)), !rows.empty()});
    };
    // The order of these three calls is the order of the rows.
    add(preflight->sipProtectedCount, "sip", "lock.fill", "app_uninstaller.confirm.skipped.sip",
        "%@ system-protected");
    add(preflight->blockedCount, "blocked", "hand.raised.fill",
        "app_uninstaller.confirm.skipped.blocked", "%@ without access");
    add(preflight->missingCount, "missing", "minus.circle",
        "app_uninstaller.confirm.skipped.missing", "%@ already removed");
    return rows;
}

AppUninstallConfirmationSheetTexts
appUninstallConfirmationSheetTexts(const AppUninstallConfirmationSheetInputs& inputs,
                                   const AppUninstallerText& text) {
    AppUninstallConfirmationSheetTexts texts;
    // Must come before the cards are filled, or the running title would have an empty name.
    texts.appName = targetAppName(inputs, text);
    texts.bundleIdentifier = targetBundleIdentifier(inputs);
    texts.showsAppIcon = inputs.planApp.has_value();
    // A receipt alone isn't enough: without a plan there is no application to put the badge on.
    texts.showsStoreBadge = inputs.planApp.has_value() && inputs.hasStoreReceipt;
    fillSelectionSummary(texts, inputs, text);
    fillCautionAndRunningCards(texts, inputs, text);
    texts.skippedHeader = text.keyed("app_uninstaller.confirm.skipped.header", "Won’t be removed");
    texts.skippedRows = skippedItemRows(inputs.preflight, text);
    // Comes after the badge flag is set, since the store note depends on it.
    fillNotesAndButtons(texts, inputs, text);
    return texts;
}

// The process id goes in as a plain string, so it gets no digit grouping from the interface
// locale: 12345 stays "12345". The arguments follow the order of the English pattern: name,
// process id, path.
std::string runningCopyLine(const std::string& name, std::int64_t processID,
                            const std::string& bundlePath, const AppUninstallerText& text) {
    return formatString(text.keyed("app_uninstaller.confirm.running.copy", "%@ (process %@) — %@"),
                        text.lookup().interfaceLocale(), name, std::to_string(processID),
                        bundlePath);
}

} // namespace kelvane
