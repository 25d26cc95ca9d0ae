#include "Kelvane/ScanPipeline/ScanSlice.h"

#include "Kelvane/App/DiskMapTreeNavigation.h"

namespace kelvane {

ScanSlice::ScanSlice(const std::string& homePath, QObject* parent)
    : QObject(parent), scanRoot_(QString::fromStdString(homePath)) {}

std::optional<DiskMapNode> ScanSlice::diskMapNode(const std::vector<int>& indexPath) const {
    return kelvane::diskMapNode(diskMapRootNode_, indexPath);
}

} // namespace kelvane
