#pragma once

#include "AppUninstaller/InstalledAppDescriptor.h"
#include "DomainModels/CleanupActionKind.h"
#include "Kelvane/AppUninstaller/AppUninstallPreflight.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class AppUninstallerText;

/// What the removal sheet is built from: one reading of the slice.
struct AppUninstallConfirmationSheetInputs {
    CleanupActionKind action = CleanupActionKind::moveToTrash;
    /// The current plan's application; none without a plan.
    std::optional<InstalledAppDescriptor> planApp;
    /// The selected installed application's name, the fallback without a plan.
    std::optional<std::string> selectedAppName;
    std::optional<AppUninstallPreflight> preflight;
    /// The selection's count and bytes, used only without a preflight.
    std::int64_t selectionCount = 0;
    std::int64_t selectionBytes = 0;
    /// The plan's bundle carries a store receipt.
    bool hasStoreReceipt = false;
    /// The running copies of the plan's application as last read.
    std::int64_t runningCopyCount = 0;
};

/// One row of "Won't be removed"; a divider stands above it only when a shown row precedes it.
struct AppUninstallSkippedItemRow {
    std::string kind;
    std::string symbol;
    std::string text;
    bool showsDivider = false;

    friend bool operator==(const AppUninstallSkippedItemRow&,
                           const AppUninstallSkippedItemRow&) = default;
};

/// Everything the sheet shows, in its interface language.
struct AppUninstallConfirmationSheetTexts {
    std::string appName;
    /// Empty: no identifier line.
    std::string bundleIdentifier;
    bool showsAppIcon = false;
    bool showsStoreBadge = false;
    std::string itemCountText;
    std::string bytesText;
    std::string actionSubtitle;
    bool showsCaution = false;
    std::string cautionTitle;
    std::string cautionMessage;
    bool showsRunning = false;
    std::string runningTitle;
    std::string runningMessage;
    std::string skippedHeader;
    std::vector<AppUninstallSkippedItemRow> skippedRows;
    /// Empty: no store note.
    std::string storeNote;
    std::string actionNoteSymbol;
    std::string actionNote;
    bool isDestructive = false;
    std::string cancelTitle;
    std::string confirmTitle;
    std::string confirmSymbol;
    /// Return confirms (Move to Trash only); Delete Permanently opens with Cancel focused.
    bool confirmsOnReturn = false;
};

/// "1 item" for exactly one, else the plural pattern of the other key (zero included).
std::string confirmationItemCountText(std::int64_t count, const AppUninstallerText& text);

/// The system-protected, without-access and already-removed rows that have a count.
std::vector<AppUninstallSkippedItemRow>
skippedItemRows(const std::optional<AppUninstallPreflight>& preflight,
                const AppUninstallerText& text);

AppUninstallConfirmationSheetTexts
appUninstallConfirmationSheetTexts(const AppUninstallConfirmationSheetInputs& inputs,
                                   const AppUninstallerText& text);

/// The confirmation's line for a running copy: its name, process id and bundle path.
std::string runningCopyLine(const std::string& name, std::int64_t processID,
                            const std::string& bundlePath, const AppUninstallerText& text);

} // namespace kelvane
