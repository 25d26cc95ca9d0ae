/*
 * Writes scan state straight into the view model's scan slice, so a QML test can show Home
 * mid-scan or restored without running a scan.
 */
#include "KelvaneQuick/HomeFirstRunFixture.h"

#include "Kelvane/ScanPipeline/ScanSlice.h"

namespace kelvane::testing {

void HomeFirstRunFixture::startScanWithoutRuntime(ShellViewModel* viewModel) const {
    ScanSlice& scan = *viewModel->scan();
    // Live figures left by an earlier scan would otherwise stay beside the new state.
    scan.setLiveScanRuntime(std::nullopt);
    ScanProgress progress;
    progress.rootPath = "/home/user";
    scan.setScanState(ScanState{ScanState::Scanning{progress}});
}

void HomeFirstRunFixture::setRestored(ShellViewModel* viewModel, bool restored) const {
    viewModel->scan()->setHasRestoredLatestSessionFromStore(restored);
}

} // namespace kelvane::testing
