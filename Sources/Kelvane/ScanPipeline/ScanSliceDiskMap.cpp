#include "Kelvane/ScanPipeline/ScanSlice.h"

namespace kelvane {

// PLACEHOLDER: replaced by the disk-map navigation and expansion share.
const DiskMapNode* ScanSlice::currentDiskMapNode() const { return nullptr; }
std::vector<const DiskMapNode*> ScanSlice::diskMapPathNodes() const { return {}; }
const DiskMapNode* ScanSlice::selectedDiskMapNode() const { return nullptr; }
std::optional<std::vector<std::string>> ScanSlice::diskMapPathChain(std::string_view) const { return std::nullopt; }
void ScanSlice::selectDiskMapBreadcrumb(const QString&) {}
void ScanSlice::openDiskMapNode(const QString&) {}
void ScanSlice::resetDiskMapNavigation() {}
bool ScanSlice::isActionableDiskMapNode(const DiskMapNode&) { return false; }
bool ScanSlice::isCollected(const QString&) const { return false; }
void ScanSlice::toggleDiskMapNodeInCollector(const DiskMapNode&) {}
bool ScanSlice::revealDiskMapPathInFinder(const QString&) { return false; }
void ScanSlice::expandDiskMapNodeIfNeeded(const std::string&, std::function<void()>) {}
void ScanSlice::ensureDiskMapExpanded(const std::string&, std::int64_t, std::function<void()>) {}
std::vector<std::string> ScanSlice::collapsedDiskMapStubs(const std::string&, std::int64_t) const { return {}; }

} // namespace kelvane
