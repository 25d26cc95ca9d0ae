#include "Kelvane/Core/LocalizationTable.h"

namespace kelvane {

LocalizationTable englishLocalizationTexts() {
    return {
        {"active_operation.disk_post_processing.title", "Disk map preparing"},
        {"app_uninstaller.status.select_app", "Select an app to build an uninstall plan."},
        {"collector.status.empty", "Collector is empty."},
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
