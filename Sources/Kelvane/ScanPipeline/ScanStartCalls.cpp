/*
 * Wraps a ScanSlice in a set of callbacks, turning its Qt strings into standard ones on the way.
 * The lambdas hold the slice by reference and call it when invoked, so the slice must outlive the
 * returned calls.
 */
#include "Kelvane/ScanPipeline/ScanStartCalls.h"

#include "Kelvane/ScanPipeline/ScanSlice.h"

namespace kelvane {

namespace {

// An empty root becomes nullopt, so callers test the optional and not the text.
std::optional<std::string> startedRoot(const QString& root) {
    return root.isEmpty() ? std::nullopt : std::optional(root.toStdString());
}

} // namespace

std::optional<std::string> storedCustomScanPath(const ScanSlice& scan) {
    const std::optional<QString>& stored = scan.homeCustomScanPath();
    return stored ? std::optional(stored->toStdString()) : std::nullopt;
}

HomeScanStartCalls scanStartCalls(ScanSlice& scan) {
    return {
        .startHomeScan = [&scan] { return startedRoot(scan.startHomeScan()); },
        .startDeveloperFolderScan =
            [&scan] { return startedRoot(scan.startDeveloperFolderScan()); },
        .startSystemScan =
            [&scan] { scan.startScan("/", std::nullopt, HomeLauncherScanSource::system); },
        .startCustomFolderScan = [&scan] { return scan.startCustomFolderScan(); },
        .chooseCustomScanFolder = [&scan] { return scan.chooseCustomScanFolder(); },
        .storedCustomScanPath = [&scan] { return storedCustomScanPath(scan); },
    };
}

} // namespace kelvane
