/*
 * Pins the exact text that goes into and comes out of review signatures, so that a change to the
 * separator, number format or letter case fails here.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewSignature.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DuplicateReviewSignatureTests, JoinsPartsWithTheUnitSeparatorBeforeHashing) {
    EXPECT_EQ(duplicateReviewSignature({"a", "b"}),
              "f04cdced9736a69da6103f08a4daaf8c485dd481217d218a1b4993c8c3968e13");
    // Without the separator "a","b" and "ab" would sign alike.
    EXPECT_EQ(duplicateReviewSignature({"ab"}),
              "fb8e20fc2e4c3f248c60c39bd652f3c1347298bb977b8b4d5903b85055620603");
    EXPECT_EQ(duplicateReviewSignature({}),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(DuplicateReviewSignatureTests, TimePartIsTheShortestDoubleTextWithPointZeroWhenWhole) {
    // Whole seconds gain ".0", as in 1700000000.0, but 1e16 switches to exponent form and gets no
    // such suffix.
    const struct {
        double secondsSince1970;
        const char* text;
    } cases[] = {
        {1'700'000'000.0, "1700000000.0"},
        {1'700'000'000.25, "1700000000.25"},
        {1.5, "1.5"},
        {1e16, "1e+16"},
        {0.0, "0.0"},
        {-12.0, "-12.0"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(
            duplicateReviewSignatureTime(Date::fromSecondsSince1970(testCase.secondsSince1970)),
            testCase.text)
            << testCase.secondsSince1970;
}

TEST(DuplicateReviewSignatureTests, RunIDPartIsUpperCase) {
    // The input is lower case, so the capitals expected below can only come from the function
    // under test.
    const auto runID = UUID::fromString("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(runID);
    EXPECT_EQ(duplicateReviewSignatureRunID(*runID), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
}

} // namespace
} // namespace kelvane
