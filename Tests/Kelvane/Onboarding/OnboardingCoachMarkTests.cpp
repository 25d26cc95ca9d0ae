/*
 * Checks the values behind an onboarding tip: its ids in JSON, its buttons, its card texts, the
 * flags that show or hide it and the size it was measured at. Each test builds its own values and
 * shares no state, so the order of the tests does not matter. Several tests change one field of a
 * value and ask again, which works because labels, hints and keys are worked out from the current
 * fields on each call. The last test goes through makeCoachMarkActionSet, whose button titles come
 * from the lookup passed in.
 */
#include "Kelvane/EnglishTexts.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace kelvane {
namespace {

using ActionRole = OnboardingCoachMarkActionRole;

// The id is read and written as a plain JSON string, not as an object with a field. Built from a
// tip's enumerator, it takes that enumerator's raw name, so it equals an id built from the same
// text.
TEST(OnboardingCoachMarkAnchorID, IsTheBareStringAndNamesItsTip) {
    const auto decoded = decodeJson<OnboardingCoachMarkAnchorID>("\"scanStart\"");
    EXPECT_EQ(decoded, OnboardingCoachMarkAnchorID("scanStart"));
    EXPECT_EQ(encodeJson(decoded), "\"scanStart\"");
    EXPECT_EQ(OnboardingCoachMarkAnchorID(GuidedOnboardingCoachMarkID::appUninstallerReviewPlan),
              OnboardingCoachMarkAnchorID("appUninstallerReviewPlan"));

    // Hash and equality have to agree for this to hold: the two equal "a" entries collapse into
    // one, which leaves 2 of the 3.
    const std::unordered_set<OnboardingCoachMarkAnchorID> ids{"a", "a", "b"};
    EXPECT_EQ(ids.size(), 2u);
}

TEST(OnboardingCoachMarkActionRole, BuildsOnlyFromItsExactRawValues) {
    EXPECT_EQ(fromRawValue<ActionRole>("close"), ActionRole::close);
    EXPECT_EQ(fromRawValue<ActionRole>("skip"), ActionRole::skip);
    // Matching takes the whole string and its case. A capital letter or a trailing space gives
    // nullopt, not the nearest role.
    EXPECT_EQ(fromRawValue<ActionRole>("Skip"), std::nullopt);
    EXPECT_EQ(fromRawValue<ActionRole>("next "), std::nullopt);
    // The vectors are compared element by element, so the order of the roles is fixed here as well
    // as their number.
    EXPECT_EQ(allCases<ActionRole>(), (std::vector{ActionRole::skip, ActionRole::next,
                                                   ActionRole::done, ActionRole::close}));
}

TEST(OnboardingCoachMarkActionDescriptor, FallsBackToTheTitleAndTheRolesHint) {
    // The two empty braces leave the accessibility label and hint absent. The label then falls
    // back to the title and the hint to the default for the role.
    OnboardingCoachMarkActionDescriptor next{ActionRole::next, "Next", true, true, {}, {}};
    EXPECT_EQ(next.effectiveAccessibilityLabel(), "Next");
    EXPECT_EQ(next.effectiveAccessibilityHint(), "Shows the next onboarding tip.");
    next.accessibilityLabel = "Next tip";
    next.accessibilityHint = "Goes on.";
    EXPECT_EQ(next.effectiveAccessibilityLabel(), "Next tip");
    EXPECT_EQ(next.effectiveAccessibilityHint(), "Goes on.");

    EXPECT_EQ(defaultAccessibilityHint(ActionRole::skip), "Skips the remaining onboarding tips.");
    EXPECT_EQ(defaultAccessibilityHint(ActionRole::done), "Finishes onboarding guidance.");
    EXPECT_EQ(defaultAccessibilityHint(ActionRole::close), "Dismisses this tip.");
}

TEST(OnboardingCoachMarkActionSet, EqualOnlyWhenEveryButtonIs) {
    const OnboardingCoachMarkActionDescriptor close{
        ActionRole::close, "Close", true, false, {}, {}};
    const OnboardingCoachMarkActionSet onlyClose{{}, {}, {}, close, "Progress"};
    // Starts from an equal copy and changes one button at a time, so each inequality has a single
    // cause.
    OnboardingCoachMarkActionSet other = onlyClose;
    EXPECT_EQ(other, onlyClose);
    other.done = OnboardingCoachMarkActionDescriptor{ActionRole::done, "Done", true, true, {}, {}};
    EXPECT_NE(other, onlyClose);
    // Takes the done button away again; otherwise the next comparison would differ because of it
    // and prove nothing about the hint.
    other.done.reset();
    other.close.accessibilityHint = "";
    EXPECT_NE(other, onlyClose) << "an empty hint is not an absent one";
}

TEST(OnboardingCoachMarkContent, AnimationKeyTakesTheIdThenTheAnchorThenTheTitle) {
    // The id and the anchor start unset, which leaves the title as the key.
    OnboardingCoachMarkContent content;
    content.title = "Start here";
    EXPECT_EQ(content.animationKey(), "Start here");
    // Copied while the title is still the only source, so two contents with different titles must
    // give different keys.
    OnboardingCoachMarkContent renamed = content;
    renamed.title = "Then here";
    EXPECT_NE(renamed.animationKey(), content.animationKey());

    content.anchorID = OnboardingCoachMarkAnchorID("homeChecklist");
    EXPECT_EQ(content.animationKey(), "homeChecklist");
    // The anchor and the title are still set here, so this shows that the id wins over both.
    content.id = GuidedOnboardingCoachMarkID::scanStart;
    EXPECT_EQ(content.animationKey(), "scanStart");
}

TEST(OnboardingCoachMarkContent, AccessibilityTextsAndProgress) {
    struct Case {
        std::optional<std::string> progressText;
        bool showsProgress;
        const char* value;
    };
    // Absent and empty progress text behave alike: no progress is shown and the value is the body
    // alone. With text, the two are joined by a space, so "Pick a folder." and "2 of 5" give "Pick
    // a folder. 2 of 5".
    for (const Case& row :
         {Case{std::nullopt, false, "Pick a folder."}, Case{std::string(), false, "Pick a folder."},
          Case{std::string("2 of 5"), true, "Pick a folder. 2 of 5"}}) {
        OnboardingCoachMarkContent content;
        content.title = "Source";
        content.body = "Pick a folder.";
        content.progressText = row.progressText;
        EXPECT_EQ(content.showsProgress(), row.showsProgress);
        EXPECT_EQ(content.cardAccessibilityValue(), row.value);
        EXPECT_EQ(content.cardAccessibilityLabel(), "Source");
        EXPECT_EQ(content.cardAccessibilityHint(), "Contextual onboarding guidance.");
    }
    // Explicit texts replace the fallbacks seen above, the title for the label and the fixed
    // sentence for the hint.
    OnboardingCoachMarkContent labelled;
    labelled.title = "Source";
    labelled.accessibilityLabel = "Scan source";
    labelled.accessibilityHint = "Explains the source.";
    EXPECT_EQ(labelled.cardAccessibilityLabel(), "Scan source");
    EXPECT_EQ(labelled.cardAccessibilityHint(), "Explains the source.");
}

TEST(OnboardingCoachMarkPresentation, ShowsOnlyPresentedUnsuppressedContent) {
    OnboardingCoachMarkPresentation presentation;
    // The argument tells whether there is content to show. A default presentation is presented and
    // not suppressed, so content alone decides.
    EXPECT_TRUE(presentation.showsCoachMark(true));
    EXPECT_FALSE(presentation.showsCoachMark(false));
    presentation.isSuppressed = true;
    EXPECT_FALSE(presentation.showsCoachMark(true));
    // Lifts the suppression first, so the last false comes from isPresented alone.
    presentation.isSuppressed = false;
    presentation.isPresented = false;
    EXPECT_FALSE(presentation.showsCoachMark(true));

    OnboardingCoachMarkPresentation narrower;
    narrower.maxWidth = 339.5;
    EXPECT_NE(narrower, OnboardingCoachMarkPresentation{});
}

TEST(ValidMeasuredSize, BothSidesFiniteAndAboveOnePoint) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double width;
        double height;
        bool valid;
    };
    // The bound is exclusive and holds for each side: 1 by 300 fails although the height is fine.
    // Infinity is greater than 1, so it has to be turned away by a check for finite values.
    for (const Case& row :
         {Case{2, 2, true}, Case{1, 300, false}, Case{300, 1, false}, Case{infinity, 200, false},
          Case{200, nan, false}, Case{0, 0, false}, Case{340, 150, true}}) {
        EXPECT_EQ(isValidMeasuredSize(row.width, row.height), row.valid)
            << row.width << " × " << row.height;
    }
}

TEST(CoachMarkActionSet, NextWhenAnotherTipFollowsElseDone) {
    using Role = OnboardingCoachMarkActionRole;
    const OnboardingCoachMarkActionSet following =
        makeCoachMarkActionSet(true, testing::englishLookup);
    // Stops the test here if either button is absent, because the lines below dereference both
    // optionals.
    ASSERT_TRUE(following.skip && following.next);
    EXPECT_FALSE(following.done);
    // Of the two flags, the second is what tells the buttons apart: true for next and done, false
    // for skip and close.
    EXPECT_EQ(*following.skip, (OnboardingCoachMarkActionDescriptor{Role::skip, "Skip", true, false,
                                                                    std::nullopt, std::nullopt}));
    EXPECT_EQ(*following.next, (OnboardingCoachMarkActionDescriptor{Role::next, "Next", true, true,
                                                                    std::nullopt, std::nullopt}));
    EXPECT_EQ(following.close, (OnboardingCoachMarkActionDescriptor{
                                   Role::close, "Close", true, false, std::nullopt, std::nullopt}));

    // With no tip to follow, done takes the place of next, while skip stays.
    const OnboardingCoachMarkActionSet last = makeCoachMarkActionSet(false, testing::englishLookup);
    ASSERT_TRUE(last.skip && last.done);
    EXPECT_FALSE(last.next);
    EXPECT_EQ(*last.done, (OnboardingCoachMarkActionDescriptor{Role::done, "Done", true, true,
                                                               std::nullopt, std::nullopt}));
}

} // namespace
} // namespace kelvane
