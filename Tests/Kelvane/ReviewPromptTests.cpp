/*
 * Checks the stored review state, the answers to the satisfaction question and the feedback mail
 * that follows a "not quite". The state is kept as JSON under one settings key: restoring reads it
 * or replaces it with a fresh one, and recorded moments and answers write it back. The slice also
 * holds pending request IDs of its own, apart from those inside the state, and these decide
 * whether an answer or a mail is accepted. The last tests look at the percent-encoding of the mail
 * URL.
 */
#include "Kelvane/Onboarding/FeedbackMail.h"
#include "Kelvane/OnboardingSliceFixture.h"
#include "Support/JsonWriter.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrlQuery>
#include <limits>

namespace kelvane {
namespace {

constexpr std::string_view reviewPromptKey = OnboardingSlice::appStoreReviewStateDefaultsKey;
// Fixed IDs, because they appear literally in the expected JSON below.
const UUID promptID = *UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
const UUID feedbackID = *UUID::fromString("0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9");

// Fills the optional fields as well, so a field lost in encoding or decoding shows up. The dates
// all differ, which reveals two swapped ones, and 700'000'100.5 checks that fractions of a second
// survive.
AppStoreReviewState everyFieldSet() {
    AppStoreReviewState state = AppStoreReviewState::makeFresh(Date(700'000'000));
    state.successfulValueMomentCount = 2;
    state.lastSuccessfulValueMomentAt = Date(700'000'100.5);
    state.lastSuccessfulValueMomentKind = AppStoreReviewValueMoment::dryRunCompleted;
    state.lastSystemReviewRequestAttemptAt = Date(700'000'200);
    state.lastSystemReviewRequestAttemptedVersion = "1.4.1";
    state.systemReviewRequestAttemptCount = 1;
    state.lastReviewLinkOpenedAt = Date(700'000'300);
    state.pendingSatisfactionPromptID = promptID;
    state.lastPrePromptShownAt = Date(700'000'400);
    state.prePromptAnswer = SatisfactionPromptAnswer::notQuite;
    state.prePromptAnsweredAt = Date(700'000'500);
    state.pendingFeedbackRequestID = feedbackID;
    state.satisfactionPromptShownCount = 3;
    state.satisfactionSatisfiedCount = 1;
    state.satisfactionNotQuiteCount = 2;
    return state;
}

// Must match everyFieldSet() value for value and in field order. Whole seconds are written without
// a decimal point, and the enum values use their stored snake_case names.
const std::string everyFieldSetJson =
    R"({"firstSeenAt":700000000,"successfulValueMomentCount":2,)"
    R"("lastSuccessfulValueMomentAt":700000100.5,)"
    R"("lastSuccessfulValueMomentKind":"dry_run_completed",)"
    R"("lastSystemReviewRequestAttemptAt":700000200,)"
    R"("lastSystemReviewRequestAttemptedVersion":"1.4.1","systemReviewRequestAttemptCount":1,)"
    R"("lastReviewLinkOpenedAt":700000300,)"
    R"("pendingSatisfactionPromptID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F",)"
    R"("lastPrePromptShownAt":700000400,"prePromptAnswer":"not_quite",)"
    R"("prePromptAnsweredAt":700000500,)"
    R"("pendingFeedbackRequestID":"0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9",)"
    R"("satisfactionPromptShownCount":3,"satisfactionSatisfiedCount":1,)"
    R"("satisfactionNotQuiteCount":2})";

// Optional fields without a value are left out, not written as null. The doubled braces are fmt's
// escape for single ones.
std::string freshJson(double firstSeenAt) {
    return fmt::format(R"({{"firstSeenAt":{},"successfulValueMomentCount":0,)"
                       R"("systemReviewRequestAttemptCount":0,"satisfactionPromptShownCount":0,)"
                       R"("satisfactionSatisfiedCount":0,"satisfactionNotQuiteCount":0}})",
                       firstSeenAt);
}

TEST(AppStoreReviewStateTests, JsonKeepsTheFieldOrderAndReadsOldRecords) {
    // Both directions are checked against fixed text, since a round trip alone would not notice a
    // renamed or moved field.
    EXPECT_EQ(encodeJson(everyFieldSet()), everyFieldSetJson);
    EXPECT_EQ(decodeJson<AppStoreReviewState>(everyFieldSetJson), everyFieldSet());
    EXPECT_EQ(encodeJson(AppStoreReviewState::makeFresh(Date(5))), freshJson(5));

    // Records written before the satisfaction counters existed.
    const auto old = decodeJson<AppStoreReviewState>(
        R"({"firstSeenAt":1,"successfulValueMomentCount":4,"systemReviewRequestAttemptCount":0,)"
        R"("lastSuccessfulValueMomentKind":"preflight_completed"})");
    // The counters absent from the record read as 0, while the values that are there are kept.
    EXPECT_EQ(old.successfulValueMomentCount, 4);
    EXPECT_EQ(old.satisfactionPromptShownCount, 0);
    EXPECT_EQ(old.satisfactionNotQuiteCount, 0);
    EXPECT_EQ(old.lastSuccessfulValueMomentKind, AppStoreReviewValueMoment::preflightCompleted);

    // The first record lacks the request count and the second the first-seen date, which are both
    // required. The third spells the answer "notQuite" where the stored form is "not_quite".
    // Decoding must throw and not fall back to defaults.
    for (const char* invalid : {
             R"({"firstSeenAt":1,"successfulValueMomentCount":0})",
             R"({"successfulValueMomentCount":0,"systemReviewRequestAttemptCount":0})",
             R"({"firstSeenAt":1,"successfulValueMomentCount":0,)"
             R"("systemReviewRequestAttemptCount":0,"prePromptAnswer":"notQuite"})",
         }) {
        SCOPED_TRACE(invalid);
        EXPECT_THROW((void)decodeJson<AppStoreReviewState>(invalid), JsonDecodingError);
    }
}

// One call records the answer and the request together: both counters go from 1 to 2 and the one
// date fills two fields. The whole states are compared, so fields outside this list, such as the
// pending feedback request, must stay the same.
TEST(AppStoreReviewStateTests, SatisfiedAnswerRecordsTheReviewRequest) {
    AppStoreReviewState state = everyFieldSet();
    state.recordSatisfiedAnswerAndReviewRequest("2.0 (1)", Date(800'000'000));
    AppStoreReviewState expected = everyFieldSet();
    expected.prePromptAnswer = SatisfactionPromptAnswer::satisfied;
    expected.prePromptAnsweredAt = Date(800'000'000);
    expected.pendingSatisfactionPromptID.reset();
    expected.satisfactionSatisfiedCount = 2;
    expected.lastSystemReviewRequestAttemptAt = Date(800'000'000);
    expected.lastSystemReviewRequestAttemptedVersion = "2.0 (1)";
    expected.systemReviewRequestAttemptCount = 2;
    EXPECT_EQ(state, expected);
}

class ReviewPromptTests : public testing::OnboardingSliceFixture {
protected:
    /// A slice whose review state is `state`, with the satisfaction question pending.
    std::unique_ptr<OnboardingSlice>
    sliceAskingSatisfaction(AppStoreReviewState state,
                            std::string supportEmail = "help@example.org") {
        // An empty support address is allowed and is used to test the case where no mail can be
        // opened.
        auto slice = makeSlice(LogLevel::debug, std::move(supportEmail));
        slice->setAppStoreReviewState(std::move(state));
        // Set directly, so the tests of the answers do not depend on the rules that decide when
        // the question appears.
        slice->setPendingSatisfactionPromptID(UUID::random());
        return slice;
    }
};

// Three starting points: nothing stored, text that is not JSON, and valid JSON without the
// required counters. Each ends in a fresh state that is written back at once.
TEST_F(ReviewPromptTests, RestoreStoresAFreshStateInPlaceOfNoneOrAnUnreadableOne) {
    for (const std::optional<std::string>& storedData :
         {std::optional<std::string>(), std::optional<std::string>("not json"),
          std::optional<std::string>(R"({"firstSeenAt":1})")}) {
        SCOPED_TRACE(storedData.value_or("nothing"));
        if (storedData)
            settings.setData(std::string(reviewPromptKey), *storedData);
        else
            settings.remove(std::string(reviewPromptKey));
        const auto slice = makeSlice();
        // The clock moves after the slice is built, so the check proves that the fresh state takes
        // the time of the restore. It also gives each round its own date.
        currentDate = currentDate.addingSeconds(10);
        slice->restoreAppStoreReviewState();
        EXPECT_EQ(slice->appStoreReviewState(), AppStoreReviewState::makeFresh(currentDate));
        EXPECT_EQ(stored(reviewPromptKey), freshJson(currentDate.secondsSinceReferenceDate()));
    }
}

// Requests left open in the stored state belong to an earlier run, so restoring clears both IDs,
// keeps every other field and stores the result.
TEST_F(ReviewPromptTests, RestoreDropsTheRequestsLeftOpenAndKeepsTheRest) {
    settings.setData(std::string(reviewPromptKey), everyFieldSetJson);
    const auto slice = makeSlice();
    // Gives the slice its own pending request, to show that restoring clears the one in the state
    // and not this one.
    slice->setPendingFeedbackRequestID(feedbackID);
    slice->restoreAppStoreReviewState();
    AppStoreReviewState expected = everyFieldSet();
    expected.pendingSatisfactionPromptID.reset();
    expected.pendingFeedbackRequestID.reset();
    EXPECT_EQ(slice->appStoreReviewState(), expected);
    EXPECT_EQ(stored(reviewPromptKey), encodeJson(expected));
    // The view model's own requests are not the stored ones.
    EXPECT_EQ(slice->pendingFeedbackRequestID(), feedbackID);

    // A state with nothing open must come back unchanged, so restoring a second time loses
    // nothing.
    AppStoreReviewState settled = expected;
    settings.setData(std::string(reviewPromptKey), encodeJson(settled));
    const auto next = makeSlice();
    next->restoreAppStoreReviewState();
    EXPECT_EQ(next->appStoreReviewState(), settled);
}

TEST_F(ReviewPromptTests, OnlyValueMomentsOfAtLeast100MiBCount) {
    const auto slice = makeSlice();
    slice->restoreAppStoreReviewState();
    const auto before = stored(reviewPromptKey);
    QSignalSpy notified(slice.get(), &OnboardingSlice::appStoreReviewStateChanged);
    // One byte under 100 MiB (104'857'600). The moment is dropped entirely: no signal and no
    // write.
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied, 104'857'599);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(stored(reviewPromptKey), before);

    // Moves the clock so that the date of the moment differs from the first-seen date.
    currentDate = currentDate.addingSeconds(5);
    slice->recordReviewValueMoment(AppStoreReviewValueMoment::dryRunCompleted, 104'857'600);
    // A counted moment notifies once, although the counter, the date and the kind all change.
    EXPECT_EQ(notified.count(), 1);
    const AppStoreReviewState& state = slice->appStoreReviewState();
    EXPECT_EQ(state.successfulValueMomentCount, 1);
    EXPECT_EQ(state.lastSuccessfulValueMomentAt, currentDate);
    EXPECT_EQ(state.lastSuccessfulValueMomentKind, AppStoreReviewValueMoment::dryRunCompleted);
    EXPECT_EQ(stored(reviewPromptKey), encodeJson(state));
    // Only a cleanup can lead to the question.
    EXPECT_EQ(slice->pendingSatisfactionPromptID(), std::nullopt);
}

// The question can be answered once. The first answer removes the pending ID, and a second answer
// finds nothing to act on.
TEST_F(ReviewPromptTests, ASatisfiedAnswerRequestsTheReviewOnce) {
    const auto slice = sliceAskingSatisfaction(AppStoreReviewState::makeFresh(Date(1)));
    slice->answerSatisfactionPrompt(SatisfactionPromptAnswer::satisfied);
    AppStoreReviewState expected = AppStoreReviewState::makeFresh(Date(1));
    // The expected state comes from the method tested on its own above, so this test covers what
    // the slice adds: the version, the date, the storing and the pending IDs.
    expected.recordSatisfiedAnswerAndReviewRequest("1.4.2 (87)", currentDate);
    EXPECT_EQ(slice->appStoreReviewState(), expected);
    EXPECT_EQ(stored(reviewPromptKey), encodeJson(expected));
    EXPECT_EQ(slice->pendingSatisfactionPromptID(), std::nullopt);
    const auto reviewRequest = slice->pendingAppStoreReviewRequestID();
    ASSERT_TRUE(reviewRequest);
    EXPECT_EQ(slice->pendingFeedbackRequestID(), std::nullopt);

    // With the clock a second later, a second answer that was recorded would show in the dates as
    // well as in the counters.
    currentDate = currentDate.addingSeconds(1);
    slice->answerSatisfactionPrompt(SatisfactionPromptAnswer::notQuite);
    EXPECT_EQ(slice->appStoreReviewState(), expected);
    EXPECT_EQ(slice->pendingAppStoreReviewRequestID(), reviewRequest);
    EXPECT_EQ(slice->pendingFeedbackRequestID(), std::nullopt);
}

// Adding 1 to the largest 64-bit value would overflow, which is undefined for signed integers, so
// the counters have to stop there. A satisfied answer raises two of them and a "not quite" the
// third, hence both answers are tried.
TEST_F(ReviewPromptTests, AnswerCountsRestoredAtTheLargestValueStayThere) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    AppStoreReviewState full = AppStoreReviewState::makeFresh(Date(1));
    full.satisfactionSatisfiedCount = largest;
    full.systemReviewRequestAttemptCount = largest;
    full.satisfactionNotQuiteCount = largest;
    for (const SatisfactionPromptAnswer answer :
         {SatisfactionPromptAnswer::satisfied, SatisfactionPromptAnswer::notQuite}) {
        // A new slice for each answer, since answering uses up the pending question.
        const auto slice = sliceAskingSatisfaction(full);
        slice->answerSatisfactionPrompt(answer);
        const AppStoreReviewState& answered = slice->appStoreReviewState();
        EXPECT_EQ(answered.satisfactionSatisfiedCount, largest);
        EXPECT_EQ(answered.systemReviewRequestAttemptCount, largest);
        EXPECT_EQ(answered.satisfactionNotQuiteCount, largest);
    }
}

TEST_F(ReviewPromptTests, ANotQuiteAnswerOpensOneFeedbackMailWithTheLastMoment) {
    AppStoreReviewState state = AppStoreReviewState::makeFresh(Date(1));
    state.lastSuccessfulValueMomentKind = AppStoreReviewValueMoment::cleanupApplied;
    const auto slice = sliceAskingSatisfaction(state);
    // No "not quite" was given yet, so there is no feedback request and no mail opens.
    slice->openFeedbackMail();
    EXPECT_TRUE(openedUrls.empty());

    slice->answerSatisfactionPrompt(SatisfactionPromptAnswer::notQuite);
    const AppStoreReviewState& answered = slice->appStoreReviewState();
    EXPECT_EQ(answered.prePromptAnswer, SatisfactionPromptAnswer::notQuite);
    EXPECT_EQ(answered.prePromptAnsweredAt, currentDate);
    EXPECT_EQ(answered.satisfactionNotQuiteCount, 1);
    EXPECT_EQ(answered.systemReviewRequestAttemptCount, 0);
    // The same ID goes into the state and the slice: the stored one records the request, and the
    // slice's own one lets the mail open.
    ASSERT_TRUE(answered.pendingFeedbackRequestID);
    EXPECT_EQ(slice->pendingFeedbackRequestID(), answered.pendingFeedbackRequestID);
    EXPECT_EQ(slice->pendingSatisfactionPromptID(), std::nullopt);
    EXPECT_EQ(slice->pendingAppStoreReviewRequestID(), std::nullopt);
    EXPECT_EQ(stored(reviewPromptKey), encodeJson(answered));

    // The first call uses up the slice's request, so the second opens nothing and the list stays
    // at one URL.
    slice->openFeedbackMail();
    slice->openFeedbackMail();
    ASSERT_EQ(openedUrls.size(), 1U);
    const QUrl& mail = openedUrls[0];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "help@example.org");
    // The values are read fully decoded, so these checks are about the wording; the encoding has
    // its own test below.
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded).toStdString(),
              "[Kelvane 1.4.2 (87)] Feedback \u2014 cleanup_applied");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
              "Kelvane 1.4.2 (87)\nContext: cleanup_applied\n\nPlease share your thoughts:\n");
    // Just the slice's own request ends with the mail. The one in the state is still set.
    EXPECT_EQ(slice->pendingFeedbackRequestID(), std::nullopt);
    // The next start clears the stored request.
    EXPECT_TRUE(slice->appStoreReviewState().pendingFeedbackRequestID);
}

// No moment was recorded in this state, so the subject falls back to "general".
TEST_F(ReviewPromptTests, WithoutAMomentTheMailSaysGeneralAndWithoutAnAddressNoneOpens) {
    const auto slice = sliceAskingSatisfaction(AppStoreReviewState::makeFresh(Date(1)));
    slice->answerSatisfactionPrompt(SatisfactionPromptAnswer::notQuite);
    slice->openFeedbackMail();
    ASSERT_EQ(openedUrls.size(), 1U);
    EXPECT_TRUE(QUrlQuery(openedUrls[0])
                    .queryItemValue("subject", QUrl::FullyDecoded)
                    .endsWith(QStringLiteral("Feedback \u2014 general")));

    const auto withoutAddress =
        sliceAskingSatisfaction(AppStoreReviewState::makeFresh(Date(1)), "");
    withoutAddress->answerSatisfactionPrompt(SatisfactionPromptAnswer::notQuite);
    withoutAddress->openFeedbackMail();
    // Both slices report to the same list, so 1 is the mail of the first slice and nothing was
    // added.
    EXPECT_EQ(openedUrls.size(), 1U);
    // The request is used up even though no mail could be opened.
    EXPECT_EQ(withoutAddress->pendingFeedbackRequestID(), std::nullopt);
}

// Reserved characters in the texts must not end or split the query: in "a&b=c#d" the three become
// %26, %3D and %23. A "%" becomes %25, as "100%41" would otherwise be read back as "100A", and "+"
// becomes %2B because some readers take it for a space. Other characters are encoded as UTF-8
// bytes, so é gives %C3%A9.
TEST(FeedbackMailUrlTests, TextsArePercentEncodedWhole) {
    struct Case {
        std::string subject;
        std::string body;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"plain", "", "mailto:help@example.org?subject=plain&body="},
        {"[Kelvane 1.4.2 (87)] Feedback \u2014 general", "Kelvane 1.4.2 (87)\nContext: general\n",
         "mailto:help@example.org?subject=%5BKelvane%201.4.2%20%2887%29%5D%20Feedback%20%E2%80%94"
         "%20general&body=Kelvane%201.4.2%20%2887%29%0AContext%3A%20general%0A"},
        {"a&b=c#d", "x+y z", "mailto:help@example.org?subject=a%26b%3Dc%23d&body=x%2By%20z"},
        {"100%41", "r\u00e9sum\u00e9 \U0001F600\r\n",
         "mailto:help@example.org?subject=100%2541&body=r%C3%A9sum%C3%A9%20%F0%9F%98%80%0D%0A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        const auto url = feedbackMailUrl("help@example.org", c.subject, c.body);
        ASSERT_TRUE(url);
        // The fully encoded form is compared, because a friendlier form could hide which
        // characters are really escaped.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), c.expected);
        // Reading the URL back must give the exact texts, line breaks included.
        const QUrlQuery query(*url);
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded).toStdString(), c.subject);
        EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(), c.body);
    }
    // Without an address there is no URL at all, and not a mailto: link with an empty recipient.
    EXPECT_EQ(feedbackMailUrl("", "s", "b"), std::nullopt);
}

} // namespace
} // namespace kelvane
