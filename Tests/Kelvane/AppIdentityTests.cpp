/*
 * Checks that the build number is added in brackets when there is one, and that an empty or absent
 * short version gives "dev-build" even with a build.
 */
#include "Kelvane/Core/AppIdentity.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AppIdentityTests, VersionTextFromShortVersionAndBuild) {
    EXPECT_EQ(appVersionString("2.0", "15"), "2.0 (15)");
    EXPECT_EQ(appVersionString("2.0", std::nullopt), "2.0");
    EXPECT_EQ(appVersionString("", "15"), "dev-build");
    EXPECT_EQ(appVersionString(std::nullopt, "15"), "dev-build");
    EXPECT_EQ(bundleIdentifier(), "com.kelvane.app");
}

} // namespace
} // namespace kelvane
