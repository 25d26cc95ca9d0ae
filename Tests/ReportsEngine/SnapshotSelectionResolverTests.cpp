/*
 * Checks which snapshot is paired with a chosen target: the most recently captured other snapshot
 * of the same root, or none. Sessions come from the fixtures, and a pair names the baseline first
 * and the target second.
 */
#include "ReportsEngine/SnapshotSelectionResolver.h"
#include "ReportsFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::snapshot;

// Only the first byte is set and the rest are zero, so that byte alone decides how two such IDs
// compare.
SnapshotSession withID(SnapshotSession session, std::uint8_t firstByte) {
    UUID::Bytes bytes{};
    bytes[0] = firstByte;
    session.id = UUID(bytes);
    return session;
}

TEST(SnapshotSelectionResolverTests, PicksTheNewestOtherSnapshotOfTheRoot) {
    const SnapshotSession ten = snapshot("/Users/a/Projects", 36'000);
    const SnapshotSession eleven = snapshot("/Users/a/Projects/", 39'600);
    const SnapshotSession twelve = snapshot("/Users/a/Projects", 43'200);
    const SnapshotSession other = snapshot("/elsewhere", 50'000);
    const std::vector all{eleven, other, twelve, ten};
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair(all, twelve.id),
              (SnapshotPair{eleven.id, twelve.id}));
    // The baseline need not be older than the target: for the snapshot at 36'000 it is the one at
    // 43'200.
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair(all, ten.id),
              (SnapshotPair{twelve.id, ten.id}));
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair(all, other.id),
              (SnapshotPair{std::nullopt, other.id}));
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair(all, UUID::random()), std::nullopt);
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair({}, ten.id), std::nullopt);
}

TEST(SnapshotSelectionResolverTests, TiesAndDuplicates) {
    const SnapshotSession target = snapshot("", 100);
    const SnapshotSession lower = withID(snapshot("/", 50), 0x0A);
    const SnapshotSession higher = withID(snapshot("/", 50), 0xB0);
    // Both candidates were captured at 50, so the higher ID wins, 0xB0 over 0x0A, wherever it
    // stands in the list.
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair({lower, target, higher}, target.id),
              (SnapshotPair{higher.id, target.id}));

    SnapshotSession olderCopy = target;
    olderCopy.capturedAt = Date(10);
    // A copy under the target's own ID is no baseline, even with another capture time.
    EXPECT_EQ(SnapshotSelectionResolver::resolvePair({olderCopy, target}, target.id),
              (SnapshotPair{std::nullopt, target.id}));
}

} // namespace
} // namespace kelvane
