/*
 * Checks when a user may be asked about the app and what the slice stores and tracks around that
 * question. The policy tests call shouldRequestSystemReview() with a state, a context and a byte
 * count, mostly at the edges of its limits. The coordinator tests send value moments through an
 * OnboardingSlice wired to a movable clock, a friction switch and a list of tracked events. A
 * moment is counted first, then may raise the question, and the answer leads either to a review
 * request or to a feedback mail.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/OnboardingSliceFixture.h"
#include "Support/Json.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane {
namespace {

// Binary sizes: 100 * mib is 104'857'600 bytes, and gib is 1024 * mib.
constexpr std::int64_t mib = 1'048'576;
constexpr std::int64_t gib = 1'073'741'824;
// Seconds in a day, as a double so that the tests can pass fractions such as 6.9 days.
constexpr double day = 86'400;
const Date firstSeen = Date(700'000'000);

// Sets the counters alone. Even with `requests` above zero the state has no date or version of a
// last request, so a test of those rules has to add them.
AppStoreReviewState stateWith(std::int64_t valueMoments, std::int64_t requests = 0) {
    AppStoreReviewState state = AppStoreReviewState::makeFresh(firstSeen);
    state.successfulValueMomentCount = valueMoments;
    state.systemReviewRequestAttemptCount = requests;
    return state;
}

// A store build, version 1.4.2, without friction. The current time is given as days after
// firstSeen, and a negative value puts the first sight in the future.
AppStoreReviewEligibilityContext storeContext(double daysAfterFirstSeen, std::int64_t scans = 1) {
    return {AppleDistributionChannel::appStore, scans, "1.4.2", false,
            firstSeen.addingSeconds(daysAfterFirstSeen * day)};
}

TEST(AppStoreReviewPolicyTests, DecidesByChannelUsageBytesFrictionVersionAndSpacing) {
    // The earlier request is dated day 10, so a context on day 69 lies 59 days after it and one on
    // day 70 lies 60 days after it.
    AppStoreReviewState requestedBefore = stateWith(3, 1);
    requestedBefore.lastSystemReviewRequestAttemptedVersion = "1.4.1";
    requestedBefore.lastSystemReviewRequestAttemptAt = firstSeen.addingSeconds(10 * day);

    struct Case {
        std::string name;
        AppStoreReviewState state;
        AppStoreReviewEligibilityContext context;
        std::int64_t bytes;
        bool expected;
    };
    auto withChannel = [](AppleDistributionChannel channel) {
        AppStoreReviewEligibilityContext context = storeContext(1);
        context.distributionChannel = channel;
        return context;
    };
    auto withFriction = [] {
        AppStoreReviewEligibilityContext context = storeContext(1);
        context.hasActiveFriction = true;
        return context;
    };
    // Used on day 200, which is 190 days after the request. The spacing is long satisfied, so the
    // unchanged version is what refuses.
    auto sameVersion = requestedBefore;
    sameVersion.lastSystemReviewRequestAttemptedVersion = "1.4.2";
    // The first moment needs 1 GiB and the second 100 MiB. Both limits are inclusive: exactly gib
    // passes and gib - 1 does not. Once a request was made, the rules tighten to a new version, 60
    // days of spacing and more than one scan.
    const std::vector<Case> cases{
        {"first moment just under 1 GiB", stateWith(1), storeContext(0), gib - 1, false},
        {"first moment of 1 GiB", stateWith(1), storeContext(0), gib, true},
        {"second moment of 100 MiB", stateWith(2), storeContext(0), 100 * mib, true},
        {"second moment under 100 MiB", stateWith(2), storeContext(0), 100 * mib - 1, false},
        {"no completed scan", stateWith(1), storeContext(0, 0), gib, false},
        {"no counted moment", stateWith(0), storeContext(0), gib, false},
        {"first seen in the future", stateWith(1), storeContext(-1), gib, false},
        {"direct build", stateWith(5), withChannel(AppleDistributionChannel::direct), gib, false},
        {"test build", stateWith(5), withChannel(AppleDistributionChannel::testFlight), gib, false},
        {"development build", stateWith(5), withChannel(AppleDistributionChannel::development), gib,
         false},
        {"cleanup running", stateWith(5), withFriction(), gib, false},
        {"same version again", sameVersion, storeContext(200, 2), gib, false},
        {"new version 59 days after the request", requestedBefore, storeContext(69, 2), gib, false},
        {"new version 60 days after the request", requestedBefore, storeContext(70, 2), gib, true},
        {"after a request one scan is not enough", requestedBefore, storeContext(70, 1), gib,
         false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(shouldRequestSystemReview(item.state, item.context, item.bytes), item.expected)
            << item.name;

    // One request is counted but has no date or version, so neither spacing nor version stands in
    // the way and the age decides: 6.9 days is too young, 7 is enough. Without an earlier request,
    // the table above accepts day 0.
    AppStoreReviewState young = stateWith(3, 1);
    EXPECT_FALSE(shouldRequestSystemReview(young, storeContext(6.9, 2), gib)) << "7-day age";
    EXPECT_TRUE(shouldRequestSystemReview(young, storeContext(7, 2), gib));
}

// Both the host and the ID are required, and a host that cannot be part of a URL, here one with a
// space, gives no link instead of a broken one.
TEST(AppStoreReviewPolicyTests, WriteReviewLinkNeedsTheStoreValues) {
    EXPECT_EQ(appStoreWriteReviewURL("apps.example.org", "123"),
              "https://apps.example.org/app/id123?action=write-review");
    EXPECT_EQ(appStoreWriteReviewURL("", "123"), std::nullopt);
    EXPECT_EQ(appStoreWriteReviewURL("apps.example.org", ""), std::nullopt);
    EXPECT_EQ(appStoreWriteReviewURL("bad host", "1"), std::nullopt);
    // The build of the tests configures no store.
    EXPECT_EQ(appStoreWriteReviewURL(), std::nullopt);
}

// Runs the slice with the real policy behind it. The fixture's fields act as its surroundings:
// tests change them between calls and read back what was tracked.
class ReviewPromptCoordinatorTests : public testing::OnboardingSliceFixture {
protected:
    // The callbacks capture the fixture, so a later change of currentDate or friction is seen by
    // the existing slice. The slice must not outlive the test for the same reason.
    std::unique_ptr<OnboardingSlice> makeCoordinator() {
        auto slice = std::make_unique<OnboardingSlice>(OnboardingSlice::Dependencies{
            settings, localization, std::nullopt, [](std::string_view) {},
            [this] { return currentDate; }, [this](const QUrl& url) { openedUrls.push_back(url); },
            "1.4.2 (87)", "help@example.org", AppleDistributionChannel::appStore,
            [this] { return friction; },
            [this](AnalyticsEvent event, const AnalyticsTrackedProperties& properties) {
                tracked.emplace_back(event, properties);
            }});
        // The state is restored before anything is recorded on it. The completed scan is needed
        // because the policy refuses while the scan count is zero.
        slice->restoreAppStoreReviewState();
        slice->countScanCompleted(currentDate);
        return slice;
    }
    void advanceDays(double days) { currentDate = currentDate.addingSeconds(days * day); }

    // Read through a callback at the time of each check, so setting it after makeCoordinator()
    // takes effect.
    bool friction = false;
    // Events in the order they were sent, each with its properties.
    std::vector<std::pair<AnalyticsEvent, AnalyticsTrackedProperties>> tracked;
};

TEST_F(ReviewPromptCoordinatorTests, OnlyAnAppliedCleanupShowsTheQuestion) {
    const auto slice = makeCoordinator();
    // 5 GiB is far above both size limits, so it is the kind of moment that holds the question
    // back.
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::dryRunCompleted, 5 * gib);
    EXPECT_EQ(slice->pendingSatisfactionPromptID(), std::nullopt);
    EXPECT_TRUE(tracked.empty());

    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, 5 * gib);
    const auto shown = slice->pendingSatisfactionPromptID();
    ASSERT_TRUE(shown);
    // A reference to the live state. It is read after the moment was recorded, and the stored copy
    // must decode to the same value.
    const AppStoreReviewState& state = slice->appStoreReviewState();
    EXPECT_EQ(state.pendingSatisfactionPromptID, shown);
    EXPECT_EQ(state.lastPrePromptShownAt, currentDate);
    EXPECT_EQ(state.satisfactionPromptShownCount, 1);
    EXPECT_EQ(
        decodeJson<AppStoreReviewState>(*stored(OnboardingSlice::appStoreReviewStateDefaultsKey)),
        state);
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].first, AnalyticsEvent::appStoreReviewSatisfactionPromptShown);
    EXPECT_EQ(tracked[0].second,
              (AnalyticsTrackedProperties{{AnalyticsPropertyKey::source, "cleanup_applied"}}));
}

// 150 MiB would be too little for a first moment, which needs 1 GiB. The dry run already counted
// as the first, so the cleanup is the second and the limit is 100 MiB.
TEST_F(ReviewPromptCoordinatorTests, SecondMomentOf100MiBAfterADryRunShowsTheQuestion) {
    const auto slice = makeCoordinator();
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::dryRunCompleted, 300 * mib);
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, 150 * mib);
    EXPECT_EQ(slice->appStoreReviewState().successfulValueMomentCount, 2);
    EXPECT_TRUE(slice->pendingSatisfactionPromptID());
}

TEST_F(ReviewPromptCoordinatorTests, QuestionsAreSixtyDaysApart) {
    const auto slice = makeCoordinator();
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, gib);
    // Answering removes the pending question, so a later ID can come from a new question alone.
    slice->answerNotQuite();
    ASSERT_EQ(slice->pendingSatisfactionPromptID(), std::nullopt);

    advanceDays(59);
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, gib);
    EXPECT_EQ(slice->pendingSatisfactionPromptID(), std::nullopt);
    // 59 + 1 makes exactly 60 days since the first question, which is enough.
    advanceDays(1);
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, gib);
    EXPECT_TRUE(slice->pendingSatisfactionPromptID());
    EXPECT_EQ(slice->appStoreReviewState().satisfactionPromptShownCount, 2);
}

// With friction active the moment raises no question. Evaluating again must then leave the state,
// the stored data, the signal and the events untouched.
TEST_F(ReviewPromptCoordinatorTests, FrictionChangesNothing) {
    const auto slice = makeCoordinator();
    friction = true;
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, gib);
    // Copied, since a reference would follow the live state and the comparison below would prove
    // nothing.
    const AppStoreReviewState counted = slice->appStoreReviewState();
    const auto storedState = stored(OnboardingSlice::appStoreReviewStateDefaultsKey);
    QSignalSpy promptChanges(slice.get(), &OnboardingSlice::pendingSatisfactionPromptIDChanged);

    slice->evaluateAppStoreReviewPrompt(AppStoreReviewValueMoment::cleanupApplied, currentDate,
                                        gib);

    EXPECT_EQ(slice->appStoreReviewState(), counted);
    EXPECT_EQ(stored(OnboardingSlice::appStoreReviewStateDefaultsKey), storedState);
    EXPECT_EQ(promptChanges.count(), 0);
    EXPECT_TRUE(tracked.empty());
}

// Goes through both answers. The second question needs the 60 days in between, and the mail has to
// be opened while the feedback request of the first answer is pending.
TEST_F(ReviewPromptCoordinatorTests, AnswersAndTheMailAreTrackedWithTheirSource) {
    const auto slice = makeCoordinator();
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, gib);
    slice->answerNotQuite();
    slice->openFeedbackMail();
    advanceDays(60);
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, gib);
    slice->answerSatisfied();

    using Key = AnalyticsPropertyKey;
    // Compared as a whole, so the order counts too. A satisfied answer sends two events, the
    // answer and then the review request.
    const std::vector<std::pair<AnalyticsEvent, AnalyticsTrackedProperties>> expected{
        {AnalyticsEvent::appStoreReviewSatisfactionPromptShown, {{Key::source, "cleanup_applied"}}},
        {AnalyticsEvent::appStoreReviewSatisfactionPromptAnswered,
         {{Key::answer, "not_quite"}, {Key::source, "cleanup_applied"}}},
        {AnalyticsEvent::appStoreReviewFeedbackMailtoOpened, {{Key::source, "cleanup_applied"}}},
        {AnalyticsEvent::appStoreReviewSatisfactionPromptShown, {{Key::source, "cleanup_applied"}}},
        {AnalyticsEvent::appStoreReviewSatisfactionPromptAnswered,
         {{Key::answer, "satisfied"}, {Key::source, "cleanup_applied"}}},
        {AnalyticsEvent::appStoreReviewPromptRequested, {{Key::source, "cleanup_applied"}}},
    };
    EXPECT_EQ(tracked, expected);
    // The one URL is the feedback mail; the satisfied answer opens none itself.
    EXPECT_EQ(openedUrls.size(), 1u);
}

} // namespace
} // namespace kelvane
