/*
 * Lets a test wire any presenter type to a ShellViewModel with one call. Which setters exist is
 * settled at compile time for each presenter type, so a setter the presenter lacks costs nothing
 * and raises no error. A null view model reaches the same setters with nullptr.
 */
#pragma once

#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"

namespace kelvane::testing {

/// Gives `presenter` each slice of `viewModel` it has a property for, as its QML view does
/// (`scan: viewModel.scan` …). The localization is left to the test.
template <typename Presenter>
void setSlices(Presenter& presenter, ShellViewModel* viewModel) {
    // Takes a pointer to a getter, so the null check sits in one place and the getter is not
    // called on a null view model. The getter has to return a pointer, as the other branch is
    // nullptr.
    const auto slice = [viewModel](auto member) {
        return viewModel == nullptr ? nullptr : (viewModel->*member)();
    };
    // The test works because presenter has a dependent type: in a template an invalid call makes
    // the requires expression false instead of an error.
    if constexpr (requires { presenter.setScan(nullptr); })
        presenter.setScan(slice(&ShellViewModel::scan));
    if constexpr (requires { presenter.setCleanup(nullptr); })
        presenter.setCleanup(slice(&ShellViewModel::cleanup));
    if constexpr (requires { presenter.setOnboarding(nullptr); })
        presenter.setOnboarding(slice(&ShellViewModel::onboarding));
    if constexpr (requires { presenter.setFrame(nullptr); })
        presenter.setFrame(slice(&ShellViewModel::frame));
    if constexpr (requires { presenter.setSettings(nullptr); })
        presenter.setSettings(slice(&ShellViewModel::settings));
    // The settings slice goes by two setter names; each is tested separately.
    if constexpr (requires { presenter.setSettingsSlice(nullptr); })
        presenter.setSettingsSlice(slice(&ShellViewModel::settings));
    if constexpr (requires { presenter.setDevCleanup(nullptr); })
        presenter.setDevCleanup(slice(&ShellViewModel::devCleanup));
    if constexpr (requires { presenter.setPermissionRecovery(nullptr); })
        presenter.setPermissionRecovery(slice(&ShellViewModel::permissionRecovery));
    if constexpr (requires { presenter.setUninstaller(nullptr); })
        presenter.setUninstaller(slice(&ShellViewModel::uninstaller));
    if constexpr (requires { presenter.setReports(nullptr); })
        presenter.setReports(slice(&ShellViewModel::reports));
    if constexpr (requires { presenter.setMcp(nullptr); })
        presenter.setMcp(slice(&ShellViewModel::mcp));
    if constexpr (requires { presenter.setDuplicates(nullptr); })
        presenter.setDuplicates(viewModel == nullptr ? nullptr : viewModel->duplicates());
}

} // namespace kelvane::testing
