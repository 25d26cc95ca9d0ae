/*
 * Checks the step between asking for a cleanup and running it, and the state derived for the
 * collector. A request holds an action and either the collector as a whole or one node. Confirming
 * it takes the collector's present content and a predicate, and gives either an execution or
 * nothing. The tests work on plain values, without an engine or a view model.
 */
#include "Kelvane/Cleanup/CleanupActionRequest.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

FileNode nodeAt(std::string path) {
    FileNode file{};
    file.id = UUID::random();
    // The name is copied before the path is moved from, so these two assignments cannot change
    // places.
    file.name = path;
    file.path = std::move(path);
    return file;
}

const auto alwaysAllowed = [](CleanupActionKind) { return true; };

TEST(CleanupActionRequest, RequestsForTheSameThingAreDifferentRequests) {
    const auto first = CleanupActionRequest::make(CleanupActionKind::moveToTrash, {});
    const auto second = CleanupActionRequest::make(CleanupActionKind::moveToTrash, {});
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);
}

TEST(CleanupActionRequest, CollectorTargetIsResolvedWhenConfirmed) {
    std::vector<FileNode> collector{nodeAt("/a"), nodeAt("/b"), nodeAt("/c")};
    const auto request = CleanupActionRequest::make(CleanupActionKind::deletePermanently,
                                                    CleanupActionRequest::Collector{});
    // Added after the request was made, yet expected among the targets: the request keeps no list
    // of its own, so confirming yields four nodes, not three.
    collector.push_back(nodeAt("/d"));
    const auto execution = confirmedCleanup(request, collector, alwaysAllowed);
    ASSERT_TRUE(execution);
    EXPECT_EQ(execution->targets, collector);
    EXPECT_TRUE(execution->isCollectorCleanup);
    EXPECT_EQ(execution->action, CleanupActionKind::deletePermanently);
}

TEST(CleanupActionRequest, CollectorRequestRunsOnlyWhenThePreconditionStillHolds) {
    // Starts as the other action, so the last check passes only if the predicate was called with
    // the request's own action.
    CleanupActionKind askedFor = CleanupActionKind::moveToTrash;
    const auto refused = [&](CleanupActionKind action) {
        askedFor = action;
        return false;
    };
    const auto request = CleanupActionRequest::make(CleanupActionKind::deletePermanently,
                                                    CleanupActionRequest::Collector{});
    EXPECT_EQ(confirmedCleanup(request, {nodeAt("/a")}, refused), std::nullopt);
    EXPECT_EQ(askedFor, CleanupActionKind::deletePermanently);
}

TEST(CleanupActionRequest, SingleTargetActsOnThatNodeAlone) {
    const FileNode file = nodeAt("/tmp/one");
    const auto request = CleanupActionRequest::make(CleanupActionKind::moveToTrash,
                                                    CleanupActionRequest::Single{file});
    // This predicate refuses, and an execution is still expected: the precondition guards
    // collector requests, not single ones.
    const auto refused = [](CleanupActionKind) { return false; };
    const auto execution = confirmedCleanup(request, {nodeAt("/other")}, refused);
    ASSERT_TRUE(execution);
    EXPECT_EQ(execution->targets, std::vector{file});
    EXPECT_FALSE(execution->isCollectorCleanup);
}

TEST(CollectorWorkflowState, RunningThenEmptyThenBlockedThenReady) {
    using WorkflowKind = CollectorWorkflowState::Kind;
    const CleanupGuardrailBlock block{"/System", "/System", "Protected location"};
    int blockChecks = 0;
    const auto blocked = [&]() -> std::optional<CleanupGuardrailBlock> {
        ++blockChecks;
        return block;
    };
    const auto clear = []() -> std::optional<CleanupGuardrailBlock> { return std::nullopt; };

    // Running wins over the block, and so does empty. Both are settled without calling the
    // callable, which keeps the counter at zero until the third case.
    EXPECT_EQ(CollectorWorkflowState::derive(true, false, blocked).kind, WorkflowKind::running);
    EXPECT_EQ(CollectorWorkflowState::derive(false, true, blocked).kind, WorkflowKind::empty);
    EXPECT_EQ(blockChecks, 0);
    EXPECT_EQ(CollectorWorkflowState::derive(false, false, blocked),
              (CollectorWorkflowState{WorkflowKind::blocked, block}));
    EXPECT_EQ(CollectorWorkflowState::derive(false, false, clear).kind, WorkflowKind::ready);
}

} // namespace
} // namespace kelvane
