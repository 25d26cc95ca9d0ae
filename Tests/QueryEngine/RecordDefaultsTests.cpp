/*
 * Compares each record type, default-initialised over garbage, with a `{}`-initialised one, so a
 * member that lacks an initialiser can show up as a difference.
 */
#include "QueryEngine/LargestQuery.h"
#include "QueryEngine/LargestQueryResult.h"
#include "TestSupport/DefaultInitialisation.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::defaultInitialisedOverGarbage;

TEST(RecordDefaultsTests, ADefaultConstructedRecordHoldsNoGarbage) {
    EXPECT_EQ(defaultInitialisedOverGarbage<LargestQuery>(), LargestQuery{});
    EXPECT_EQ(defaultInitialisedOverGarbage<LargestQueryResult>(), LargestQueryResult{});
}

} // namespace
} // namespace kelvane
