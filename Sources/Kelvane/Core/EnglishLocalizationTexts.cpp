/*
 * Builds the table of English interface texts, each paired with the key that it is looked up by.
 * The table is made anew and returned by value, so a caller owns its copy and no state is shared.
 * Keys are plain strings that the compiler does not check against their call sites, so renaming
 * one here means renaming it there too. Several keys share the same English words, as the two
 * "Cancel" buttons do, and each can be reworded on its own.
 */
#include "Kelvane/Core/LocalizationTable.h"

namespace kelvane {

LocalizationTable englishLocalizationTexts() {
    // The texts are templates as well as words. Each "%@" marks a place for a value, so rewording
    // must keep their number and order in step with the arguments. In a plural form the branch is
    // chosen by "count" and "#" stands for the number: 1 gives "1 change", 3 gives "3 changes".
    // Where a text is split over two literals the compiler joins them with nothing between, so the
    // space before "entries" has to stay inside the first literal.
    return {
        {"active_operation.disk_post_processing.title", "Disk map preparing"},
        {"app_uninstaller.completion.action.empty_trash", "Empty Trash"},
        {"app_uninstaller.completion.action.open_trash", "Open Trash"},
        {"app_uninstaller.completion.action.remove_another", "Remove Another App"},
        {"app_uninstaller.completion.action.undo", "Undo"},
        {"app_uninstaller.completion.action.undo.countdown", "Undo · %@s"},
        {"app_uninstaller.completion.action.view_leftovers", "View Leftovers →"},
        {"app_uninstaller.completion.elevated.subtitle",
         "Removed with administrator rights; the space is already free"},
        {"app_uninstaller.completion.empty_trash.confirm.cancel", "Cancel"},
        {"app_uninstaller.completion.empty_trash.confirm.confirm", "Empty"},
        {"app_uninstaller.completion.empty_trash.confirm.message",
         "This permanently deletes ALL files in the Trash. Continue?"},
        {"app_uninstaller.completion.empty_trash.confirm.title", "Empty Trash?"},
        {"app_uninstaller.completion.leftovers.remaining",
         "{count, plural, =1 {%@ left in # file} other {%@ left in # files}}"},
        {"app_uninstaller.completion.permanent.explanation",
         "The app was deleted permanently. The disk space is already free."},
        {"app_uninstaller.completion.permanent.subtitle", "The space is already free"},
        {"app_uninstaller.completion.title", "%@ removed"},
        {"app_uninstaller.completion.trash.explanation",
         "The app is in the Trash. The disk space comes back once the Trash is emptied."},
        {"app_uninstaller.completion.trash.subtitle", "Space returns after the Trash is emptied"},
        {"app_uninstaller.status.select_app", "Select an app to build an uninstall plan."},
        {"collector.status.empty", "Collector is empty."},
        // Two call sites give this key a default: the profile card's badge and the slice's status
        // line. A badge reads without a full stop, and so does a status line of one word.
        {"common.ready", "Ready"},
        {"integrations.mcp.status.disabled", "MCP server is disabled."},
        {"permissions.status.not_checked", "Permissions diagnostics not checked yet."},
        {"permissions.status.summary.v2",
         "Accessible %@ · Needs attention %@ · Supplemental %@ · Missing %@"},
        {"prototype_lab.benchmark.status.ready", "Ready for benchmark runs."},
        {"prototype_lab.hybrid_fsevents_probe.status.idle", "Hybrid + FSEvents probe is idle."},
        {"prototype_lab.hybrid_probe.status.idle", "Hybrid cache probe is idle."},
        {"prototype_lab.turbo_probe.status.idle", "Turbo cold probe is idle."},
        {"reports.duplicates.status.idle", "Duplicate evidence is idle."},
        {"reports.status.diff_ready",
         "Diff ready: {count, plural, =1 {# change} other {# changes}}, net %@."},
        {"reports.status.idle", "Reports are idle."},
        {"reports.status.snapshot_captured",
         "Snapshot captured: %@ ({count, plural, =1 {# footprint entry} other {# footprint "
         "entries}})."},
        {"largest.loading.cancel", "Cancel"},
    };
}

} // namespace kelvane
