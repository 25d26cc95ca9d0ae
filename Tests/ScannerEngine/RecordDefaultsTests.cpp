/*
 * Default-initialises records over memory filled with garbage and compares them with
 * value-initialised ones, so that a member left without an initialiser shows up as a difference.
 */
#include "NodeStream/NodeStreamWriter.h"
#include "ScannerEngine/FileIdentity.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "TestSupport/DefaultInitialisation.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::defaultInitialisedOverGarbage;

TEST(RecordDefaultsTests, ADefaultConstructedRecordHoldsNoGarbage) {
    EXPECT_EQ(defaultInitialisedOverGarbage<FileIdentity>(), FileIdentity{});
    EXPECT_EQ(defaultInitialisedOverGarbage<NodeEmissionMode::LargestOnly>(),
              NodeEmissionMode::LargestOnly{});
    // Here the node count alone is checked, not the whole record.
    EXPECT_EQ(defaultInitialisedOverGarbage<NodeStreamWriter::Finished>().nodeCount, 0);
}

} // namespace
} // namespace kelvane
