#pragma once

#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Settings.h"
#include "TestSupport/FakeEnvironment.h"

#include <memory>
#include <string>

namespace kelvane::testing {

/// The application on a fixture home: its data and cache folders below `home`, the given
/// settings and lookup, and the view model's log lines dropped.
inline KelvaneApp::Configuration fixtureApplication(const std::string& home,
                                                    std::shared_ptr<Settings> settings,
                                                    LocalizationLookup& localization) {
    const auto environment = fakeEnvironment({
        {"XDG_DATA_HOME", home + "/data"},
        {"XDG_CACHE_HOME", home + "/cache"},
    });
    ShellViewModel::Environment viewModelEnvironment = ShellViewModel::Environment::current();
    viewModelEnvironment.localization = &localization;
    viewModelEnvironment.logSink = [](std::string_view) {};
    return {AppDirectories(HomeDirectory(home), environment), std::move(settings), environment,
            AppBundle{}, std::move(viewModelEnvironment)};
}

} // namespace kelvane::testing
