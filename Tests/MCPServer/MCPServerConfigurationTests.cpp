/*
 * Checks how MCPServerConfiguration::normalised() corrects out-of-range settings and leaves
 * acceptable ones as they are.
 */
#include "MCPServer/MCPServerConfiguration.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(MCPServerConfigurationTests, NormalisesPathRateAndBodyLimits) {
    // Each value breaks a limit: the path lacks its leading slash, a rate of 0 is raised to 1, and
    // body limits of 1'000 and -5 are both raised to the floor of 65'536.
    const MCPServerConfiguration low =
        MCPServerConfiguration::normalised({.endpointPath = "mcp",
                                            .rateLimitPerMinute = 0,
                                            .maxRequestBodyBytes = 1'000,
                                            .maxResponseBodyBytes = -5});
    EXPECT_EQ(low.endpointPath, "/mcp");
    EXPECT_EQ(low.rateLimitPerMinute, 1);
    EXPECT_EQ(low.maxRequestBodyBytes, 65'536);
    EXPECT_EQ(low.maxResponseBodyBytes, 65'536);

    // Values within the limits must pass through unchanged. 65'537 lies one above the floor, and
    // the trailing slash in "/x/" is kept.
    const MCPServerConfiguration kept =
        MCPServerConfiguration::normalised({.port = 7342,
                                            .endpointPath = "/x/",
                                            .rateLimitPerMinute = 600,
                                            .maxRequestBodyBytes = 1'000'000,
                                            .maxResponseBodyBytes = 65'537,
                                            .pathPolicy = MCPPathPolicy::rawRedacted,
                                            .serverName = "kelvane"});
    EXPECT_EQ(kept.port, 7342);
    EXPECT_EQ(kept.endpointPath, "/x/");
    EXPECT_EQ(kept.rateLimitPerMinute, 600);
    EXPECT_EQ(kept.maxRequestBodyBytes, 1'000'000);
    EXPECT_EQ(kept.maxResponseBodyBytes, 65'537);
    EXPECT_EQ(kept.pathPolicy, MCPPathPolicy::rawRedacted);
    EXPECT_EQ(kept.serverName, "kelvane");
}

} // namespace
} // namespace kelvane
