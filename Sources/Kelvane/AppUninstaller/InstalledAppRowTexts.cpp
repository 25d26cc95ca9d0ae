/*
 * Builds the display strings for the installed-app list: a row's details and size lines, the sort
 * titles, the app count and the sizing counters. Each function is stateless and takes its words
 * and number formats from the AppUninstallerText passed in, with the English text beside each key.
 */
#include "Kelvane/AppUninstaller/InstalledAppRowTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {

constexpr std::string_view appRowSeparator = " • ";

} // namespace

std::string installedAppDetailsText(const InstalledAppRow& row, const AppUninstallerText& text) {
    std::string details =
        row.bundleID ? *row.bundleID
                     : text.keyed("app_uninstaller.bundle_id_unavailable", "Bundle ID unavailable");
    // A missing version and an empty one both drop the whole part, separator included, so no bare
    // "Version" appears.
    if (row.version && !row.version->empty())
        details.append(appRowSeparator)
            .append(text.format(text.keyed("app_uninstaller.version.value", "Version %@"),
                                *row.version));
    details.append(appRowSeparator).append(row.sourceRootPath);
    return details;
}

std::string installedAppSizeBreakdownText(std::int64_t bundleBytes, std::int64_t dataBytes,
                                          const AppUninstallerText& text) {
    // The app part is present even at zero, and a negative size is raised to 0 first. With 500 and
    // 0 bytes the line has one part; with 500 and 20 it has two.
    std::vector<std::string> parts = {
        text.format(text.keyed("app_uninstaller.inventory.size_breakdown.app", "%@ %@"),
                    text.keyed("uninstall.category.app_bundle", "App"),
                    text.bytes(std::max<std::int64_t>(bundleBytes, 0)))};
    if (dataBytes >= 1)
        parts.push_back(
            text.format(text.keyed("app_uninstaller.inventory.size_breakdown.data", "Data %@"),
                        text.bytes(dataBytes)));
    return partsKeptWhole(parts);
}

std::string appInventorySortTitle(AppInventorySort sort, const AppUninstallerText& text) {
    switch (sort) {
    case AppInventorySort::nameAscending:
        return text.keyed("app_uninstaller.sort.name_asc", "Name (A → Z)");
    case AppInventorySort::footprintDescending:
        return text.keyed("app_uninstaller.sort.space_used_desc", "Space used (largest)");
    // Leaves the switch for the shared return below, which also gives a value outside the enum a
    // title.
    case AppInventorySort::sourceRootAscending:
        break;
    }
    return text.keyed("app_uninstaller.sort.source_root_asc", "Source root");
}

std::string inventoryCountText(std::int64_t count, const AppUninstallerText& text) {
    return text.plural("app_uninstaller.results.apps_count",
                       "{count, plural, =1 {# app} other {# apps}}", count);
}

// Only the total is raised: 0 of 0 reads "Sizing 0 / 1", while 7 of 20 stays as it is.
std::string inventorySizingProgressText(int completed, int total, const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.inventory.sizing.progress", "Sizing %@ / %@"),
                       text.count(completed), text.count(std::max(total, 1)));
}

std::string inventorySizingCounterText(int completed, int total, const AppUninstallerText& text) {
    // Unlike the progress text above, a total of 0 gives an empty string here, not a count out of
    // 1.
    if (total < 1)
        return {};
    return text.count(completed) + " / " + text.count(total);
}

} // namespace kelvane
