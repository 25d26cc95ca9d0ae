/*
 * Gives the disk-map panel tests a view model, its scan slice and a workspace view wired to them,
 * so that a tree published or a path selected on the slice reaches the panels through the
 * workspace.
 */
#pragma once

#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DiskMapNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A view model showing a hand-made disk map, and the workspace the disk-map panels read.
class DiskMapPanelFixture : public ::testing::Test, protected ViewModelFixture {
protected:
    DiskMapPanelFixture() : viewModel(makeViewModel()), scan(*viewModel->scan()) {
        workspace.setLocalization(viewModel->localization());
        testing::setSlices(workspace, viewModel.get());
    }

    void showTree(DiskMapNode root) {
        scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(std::move(root)), nullptr,
                              std::nullopt);
    }
    void select(const std::string& path) { scan.setDiskMapSelectedPath(path); }

    // The order matters: `scan` is bound through the view model and so comes after it, and the
    // workspace, declared last, is destroyed before the view model it reads.
    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
    DiskMapWorkspaceView workspace;
};

} // namespace kelvane::testing
