#include "Kelvane/DesignSystem/MetricGridColumns.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Columns at least 180 wide with 10 between them share the grid's width; a grid narrower than
// one column still has one, as wide as a column may be at least.
TEST(MetricGridColumns, AsManyColumnsAtLeast180WideAsFitTheGrid) {
    struct Case {
        double gridWidth;
        int columns;
        double columnWidth;
    };
    const Case cases[] = {
        {0, 1, 180},
        {179, 1, 180},
        {369, 1, 369},
        {370, 2, 180},
        {742, 3, 240.6666666666666},
        {940, 5, 180},
        {1200, 6, 191.66666666666666},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(metricGridColumnCount(item.gridWidth), item.columns) << item.gridWidth;
        EXPECT_NEAR(metricGridColumnWidth(item.gridWidth), item.columnWidth, 1e-9)
            << item.gridWidth;
    }
}

} // namespace
} // namespace kelvane
