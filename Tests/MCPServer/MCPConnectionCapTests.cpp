#include "MCPServer/MCPConnectionCap.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kelvane {
namespace {

using Standing = MCPConnectionCap::Standing;

/// A cap over two loops that records the connections it has closed for room.
class MCPConnectionCapTests : public ::testing::Test {
protected:
    explicit MCPConnectionCapTests(std::size_t capacity = 2) : cap(capacity) {
        for (int loop = 0; loop < 2; ++loop)
            cap.addLoop([this](const MCPConnectionCap::Victim& victim) {
                evicted.push_back(victim.connection);
                closedFor[victim.connection] = victim.offer;
            });
    }

    /// Accepts `connection` on `loop` within the cap and offers it as `standing`.
    MCPConnectionCap::Offer open(std::size_t loop, std::uint64_t connection, Standing standing) {
        const auto admission = cap.reserve();
        EXPECT_EQ(admission, MCPConnectionCap::Admission::withinCap)
            << "no place for " << connection;
        if (admission)
            cap.confirm(*admission);
        return cap.offer(loop, connection, standing);
    }

    /// Accepts one connection beyond the cap; its victim's loop then closes it.
    void openBeyondTheCap() {
        const auto admission = cap.reserve();
        ASSERT_EQ(admission, MCPConnectionCap::Admission::beyondCap);
        cap.confirm(*admission);
    }

    MCPConnectionCap cap;
    std::vector<std::uint64_t> evicted;
    std::map<std::uint64_t, MCPConnectionCap::Offer> closedFor;
};

class FourConnectionCapTests : public MCPConnectionCapTests {
protected:
    FourConnectionCapTests() : MCPConnectionCapTests(4) {}
};

TEST_F(FourConnectionCapTests, ClosesTheLongestIdleFirstThenTheOldestWithoutAHeadAcrossLoops) {
    open(0, 10, Standing::awaitingHead);
    open(1, 11, Standing::idleAfterAnswer);
    open(0, 12, Standing::idleAfterAnswer);
    open(1, 13, Standing::awaitingHead);
    EXPECT_TRUE(evicted.empty()) << "nothing is closed within the cap";
    for (int beyond = 0; beyond < 4; ++beyond) {
        openBeyondTheCap();
        cap.closed(closedFor[evicted.back()]);
    }
    EXPECT_EQ(evicted, (std::vector<std::uint64_t>{11, 12, 10, 13}));
    EXPECT_FALSE(cap.mayAdmit()) << "four connections being answered hold every place";
    EXPECT_FALSE(cap.reserve());
}

TEST_F(MCPConnectionCapTests, AnAcceptThatFindsNoConnectionClosesNothingAndHoldsNoVictimBack) {
    const auto place = cap.reserve();
    ASSERT_TRUE(place);
    cap.cancel(*place);
    open(0, 1, Standing::idleAfterAnswer);
    const auto offered = open(1, 2, Standing::awaitingHead);
    // Two loops woken for one new client: the one that finds nothing gives its admission back
    // after the other has taken its own.
    const auto finding = cap.reserve();
    const auto findingNothing = cap.reserve();
    ASSERT_EQ(finding, MCPConnectionCap::Admission::beyondCap);
    ASSERT_EQ(findingNothing, MCPConnectionCap::Admission::beyondCap);
    EXPECT_FALSE(cap.reserve()) << "both offered connections are spoken for";
    cap.confirm(*finding);
    cap.cancel(*findingNothing);
    EXPECT_EQ(evicted, (std::vector<std::uint64_t>{1})) << "the idle one, not the other";
    cap.withdraw(offered);
    EXPECT_FALSE(cap.mayAdmit()) << "the victim being closed is no longer offered";
}

TEST_F(MCPConnectionCapTests, AVictimThatMovedOnIsReplacedWhileTheServerIsBeyondTheCap) {
    const auto first = open(0, 1, Standing::idleAfterAnswer);
    open(1, 2, Standing::awaitingHead);
    openBeyondTheCap();
    ASSERT_EQ(evicted, (std::vector<std::uint64_t>{1}));
    // Its loop found more input, or the answer's deadline closed it otherwise.
    cap.withdraw(first);
    EXPECT_EQ(evicted, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(MCPConnectionCapTests, NothingIsClosedWhenAnotherConnectionLeftRoomBeforeTheAccept) {
    open(0, 1, Standing::idleAfterAnswer);
    const auto second = open(1, 2, Standing::idleAfterAnswer);
    const auto admission = cap.reserve();
    ASSERT_EQ(admission, MCPConnectionCap::Admission::beyondCap);
    cap.closed(second);
    cap.confirm(*admission);
    EXPECT_TRUE(evicted.empty());
    openBeyondTheCap();
    EXPECT_EQ(evicted, (std::vector<std::uint64_t>{1}));
}

TEST_F(MCPConnectionCapTests, APlaceWithinTheCapGivenBackLeavesTheConnectionsThatCameOpen) {
    open(0, 1, Standing::awaitingHead);
    // Two loops woken for the last client: one takes the last place, the other reaches beyond
    // the cap; the second's accept brings the client and the first's finds nothing.
    const auto lastPlace = cap.reserve();
    const auto beyond = cap.reserve();
    ASSERT_EQ(lastPlace, MCPConnectionCap::Admission::withinCap);
    ASSERT_EQ(beyond, MCPConnectionCap::Admission::beyondCap);
    cap.confirm(*beyond);
    cap.cancel(*lastPlace);
    EXPECT_TRUE(evicted.empty()) << "two connections came for a cap of two";
    const auto third = cap.reserve();
    ASSERT_EQ(third, MCPConnectionCap::Admission::beyondCap);
    cap.confirm(*third);
    EXPECT_EQ(evicted, (std::vector<std::uint64_t>{1})) << "a third is beyond the cap";
}

} // namespace
} // namespace kelvane
