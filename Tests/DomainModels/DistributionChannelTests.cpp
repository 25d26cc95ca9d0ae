/*
 * Checks the order in which the distribution channel rules apply and that both receipt names and
 * raw values are case-sensitive.
 */
#include "DomainModels/AppleDistributionChannel.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DistributionChannelTests, DetectionFirstRuleWins) {
    using AppleDistributionDetector::detect;
    // The true flag wins even over a receipt name that would otherwise mean testFlight.
    EXPECT_EQ(detect(true, "sandboxReceipt"), AppleDistributionChannel::development);
    EXPECT_EQ(detect(false, std::nullopt), AppleDistributionChannel::development);
    EXPECT_EQ(detect(false, "sandboxReceipt"), AppleDistributionChannel::testFlight);
    // A receipt name other than the exact "sandboxReceipt" falls through to appStore; only a
    // missing one means development.
    EXPECT_EQ(detect(false, "SandboxReceipt"), AppleDistributionChannel::appStore);
    EXPECT_EQ(fromRawValue<AppleDistributionChannel>("testFlight"),
              AppleDistributionChannel::testFlight);
    EXPECT_EQ(fromRawValue<AppleDistributionChannel>("TestFlight"), std::nullopt);
}

} // namespace
} // namespace kelvane
