#include "Kelvane/Core/PathContainment.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {
namespace {

TEST(PathContainmentTests, AnItemTakesWhatLiesBelowItButNotAnotherSpellingOfItself) {
    const std::vector<std::string> items{"/h/Downloads", "/h/a.bin"};
    struct Case {
        std::string_view path;
        bool taken;
    };
    const Case cases[] = {
        {"/h/Downloads", true},
        {"/h/Downloads/x/y.bin", true},
        {"/h/Downloads/", false},
        {"/h/DownloadsX", false},
        {"/h/a.bin", true},
        {"/h", false},
        {"/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPathAtOrBelowAny(c.path, items), c.taken) << c.path;
    EXPECT_FALSE(isPathAtOrBelowAny("/h/a.bin", {}));
}

} // namespace
} // namespace kelvane
