/*
 * Compares records made by plain default initialisation with the same records made from empty
 * braces. In an aggregate, empty braces zero a scalar that has no initialiser, while default
 * initialisation leaves it indeterminate, so a field added without an initialiser can show up here
 * as a difference.
 */
#include "DomainModels/FileNode.h"
#include "DomainModels/OperationLogEntry.h"
#include "DomainModels/ScanProgress.h"
#include "DomainModels/ScanSession.h"
#include "TestSupport/DefaultInitialisation.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::defaultInitialisedOverGarbage;

TEST(RecordDefaultsTests, ADefaultConstructedRecordHoldsNoGarbage) {
    EXPECT_EQ(defaultInitialisedOverGarbage<FileNode>(), FileNode{});
    EXPECT_EQ(defaultInitialisedOverGarbage<FileNodeFlags>(), FileNodeFlags{});
    EXPECT_EQ(defaultInitialisedOverGarbage<ScanSession>(), ScanSession{});
    EXPECT_EQ(defaultInitialisedOverGarbage<ScanProgress>(), ScanProgress{});
    EXPECT_EQ(defaultInitialisedOverGarbage<AggregatedItem>(), AggregatedItem{});
    EXPECT_EQ(defaultInitialisedOverGarbage<AggregatedBucket>(), AggregatedBucket{});
    EXPECT_EQ(defaultInitialisedOverGarbage<OperationLogEntry>(), OperationLogEntry{});
}

} // namespace
} // namespace kelvane
