#pragma once

#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DiskMapNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

inline DiskMapNode mapNode(std::string path, std::int64_t size,
                           std::vector<DiskMapNode> children = {}, bool synthetic = false,
                           std::optional<std::string> name = std::nullopt) {
    const FileNodeKind kind =
        children.empty() && !synthetic ? FileNodeKind::file : FileNodeKind::directory;
    std::string shown = name.value_or(path.substr(path.rfind('/') + 1));
    return DiskMapNode(std::move(path), std::move(shown), size, kind, std::nullopt,
                       std::move(children), synthetic, true);
}

inline std::vector<DiskMapNode> numberedFiles(const std::string& folder, int count) {
    std::vector<DiskMapNode> files;
    for (int number = 0; number < count; ++number)
        files.push_back(mapNode(folder + "/f" + std::to_string(number), 1));
    return files;
}

/// A view model showing a hand-made disk map, and the workspace the disk-map panels read.
class DiskMapPanelFixture : public ::testing::Test, protected ViewModelFixture {
protected:
    DiskMapPanelFixture() : viewModel(makeViewModel()), scan(*viewModel->scan()) {
        workspace.setLocalization(viewModel->localization());
        workspace.setViewModel(viewModel.get());
    }

    void showTree(DiskMapNode root) {
        scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(std::move(root)), nullptr,
                              std::nullopt);
    }
    void select(const std::string& path) { scan.setDiskMapSelectedPath(path); }

    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
    DiskMapWorkspaceView workspace;
};

} // namespace kelvane::testing
