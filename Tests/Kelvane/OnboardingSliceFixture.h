#pragma once

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Support/InMemorySettings.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <memory>
#include <string>
#include <vector>

namespace kelvane::testing {

/// An onboarding slice over in-memory settings, with a clock the test sets, its log lines and
/// the URLs it opened kept.
class OnboardingSliceFixture : public ::testing::Test {
protected:
    std::unique_ptr<OnboardingSlice>
    makeSlice(std::optional<LogLevel> logMinimumLevel = LogLevel::debug,
              std::string supportEmail = "help@example.org") {
        return std::make_unique<OnboardingSlice>(OnboardingSlice::Dependencies{
            settings, localization, logMinimumLevel,
            [this](std::string_view line) { logLines.emplace_back(line); },
            [this] { return currentDate; }, [this](const QUrl& url) { openedUrls.push_back(url); },
            "1.4.2 (87)", std::move(supportEmail)});
    }

    std::optional<std::string> stored(std::string_view key) const {
        return settings.dataForKey(std::string(key));
    }

    InMemorySettings settings;
    // The installed catalogues, so that a test in another language reads its texts.
    LocalizationLookup localization{"en_US", installedLocalizationCatalogue};
    Date currentDate = Date(700'000'000);
    std::vector<std::string> logLines;
    std::vector<QUrl> openedUrls;
};

} // namespace kelvane::testing
