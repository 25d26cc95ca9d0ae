/*
 * Decides whether a rating request may go out after a success of a given size, stores the record
 * that decision reads as JSON, and builds the link to the write-review page. The decision only
 * reads the record: a satisfied answer is written by a separate call, and the attempt date,
 * version and count it leaves behind are what hold back or tighten later decisions. Encoding and
 * decoding carry that record between launches under the same key names. The link depends on none
 * of this, only on the host and identifier of the build.
 */
#include "Kelvane/Onboarding/AppStoreReviewState.h"

#include "Kelvane/Core/BundleInfo.h"
#include "Kelvane/Onboarding/CountAddition.h"

#include <QUrl>

namespace kelvane {
namespace {

constexpr double secondsPerDay = 86'400;
constexpr std::int64_t firstMomentMinimumBytes = 1'073'741'824;
constexpr std::int64_t laterMomentMinimumBytes = 104'857'600;

struct UsageThresholds {
    std::int64_t scansCompleted;
    std::int64_t valueMoments;
    double minimumAgeSeconds;
};

// One recorded attempt is enough to raise the bar: before it, 1 scan, 1 value moment and no
// minimum age; after it, 2 scans, 1 value moment and 7 days (604,800 seconds) since first seen.
// Since both cases need a value moment, the current one must already be counted in the state when
// the decision is made.
UsageThresholds usageThresholds(const AppStoreReviewState& state) {
    if (state.systemReviewRequestAttemptCount > 0)
        return {2, 1, 7 * secondsPerDay};
    return {1, 1, 0};
}

} // namespace

AppStoreReviewState AppStoreReviewState::makeFresh(Date now) {
    AppStoreReviewState state;
    state.firstSeenAt = now;
    return state;
}

// Answer and attempt are recorded in one step with the same `now`, so neither can be stored
// without the other. The version and date written here are what `shouldRequestSystemReview`
// compares against next time.
void AppStoreReviewState::recordSatisfiedAnswerAndReviewRequest(const std::string& version,
                                                                Date now) {
    prePromptAnswer = SatisfactionPromptAnswer::satisfied;
    prePromptAnsweredAt = now;
    // The question has been answered, so its identifier must not stay behind as pending.
    pendingSatisfactionPromptID.reset();
    satisfactionSatisfiedCount = addingCount(satisfactionSatisfiedCount, 1);
    lastSystemReviewRequestAttemptAt = now;
    lastSystemReviewRequestAttemptedVersion = version;
    systemReviewRequestAttemptCount = addingCount(systemReviewRequestAttemptCount, 1);
}

void JsonCoding<AppStoreReviewState>::encode(JsonWriter& writer, const AppStoreReviewState& state) {
    writer.beginObject();
    writer.member("firstSeenAt", state.firstSeenAt);
    writer.member("successfulValueMomentCount", state.successfulValueMomentCount);
    writer.optionalMember("lastSuccessfulValueMomentAt", state.lastSuccessfulValueMomentAt);
    writer.optionalMember("lastSuccessfulValueMomentKind", state.lastSuccessfulValueMomentKind);
    writer.optionalMember("lastSystemReviewRequestAttemptAt",
                          state.lastSystemReviewRequestAttemptAt);
    writer.optionalMember("lastSystemReviewRequestAttemptedVersion",
                          state.lastSystemReviewRequestAttemptedVersion);
    writer.member("systemReviewRequestAttemptCount", state.systemReviewRequestAttemptCount);
    writer.optionalMember("lastReviewLinkOpenedAt", state.lastReviewLinkOpenedAt);
    writer.optionalMember("pendingSatisfactionPromptID", state.pendingSatisfactionPromptID);
    writer.optionalMember("lastPrePromptShownAt", state.lastPrePromptShownAt);
    writer.optionalMember("prePromptAnswer", state.prePromptAnswer);
    writer.optionalMember("prePromptAnsweredAt", state.prePromptAnsweredAt);
    writer.optionalMember("pendingFeedbackRequestID", state.pendingFeedbackRequestID);
    writer.member("satisfactionPromptShownCount", state.satisfactionPromptShownCount);
    writer.member("satisfactionSatisfiedCount", state.satisfactionSatisfiedCount);
    writer.member("satisfactionNotQuiteCount", state.satisfactionNotQuiteCount);
    writer.endObject();
}

// Keys must match those in `encode` exactly. A misspelt optional key would read as absent instead
// of failing, and a lost attempt date or version would silently lift the limit that depends on it.
AppStoreReviewState JsonCoding<AppStoreReviewState>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    AppStoreReviewState state;
    state.firstSeenAt = object.required<Date>("firstSeenAt");
    state.successfulValueMomentCount = object.required<std::int64_t>("successfulValueMomentCount");
    state.lastSuccessfulValueMomentAt = object.optional<Date>("lastSuccessfulValueMomentAt");
    state.lastSuccessfulValueMomentKind =
        object.optional<AppStoreReviewValueMoment>("lastSuccessfulValueMomentKind");
    state.lastSystemReviewRequestAttemptAt =
        object.optional<Date>("lastSystemReviewRequestAttemptAt");
    state.lastSystemReviewRequestAttemptedVersion =
        object.optional<std::string>("lastSystemReviewRequestAttemptedVersion");
    state.systemReviewRequestAttemptCount =
        object.required<std::int64_t>("systemReviewRequestAttemptCount");
    state.lastReviewLinkOpenedAt = object.optional<Date>("lastReviewLinkOpenedAt");
    state.pendingSatisfactionPromptID = object.optional<UUID>("pendingSatisfactionPromptID");
    state.lastPrePromptShownAt = object.optional<Date>("lastPrePromptShownAt");
    state.prePromptAnswer = object.optional<SatisfactionPromptAnswer>("prePromptAnswer");
    state.prePromptAnsweredAt = object.optional<Date>("prePromptAnsweredAt");
    state.pendingFeedbackRequestID = object.optional<UUID>("pendingFeedbackRequestID");
    state.satisfactionPromptShownCount =
        object.optional<std::int64_t>("satisfactionPromptShownCount").value_or(0);
    state.satisfactionSatisfiedCount =
        object.optional<std::int64_t>("satisfactionSatisfiedCount").value_or(0);
    state.satisfactionNotQuiteCount =
        object.optional<std::int64_t>("satisfactionNotQuiteCount").value_or(0);
    return state;
}

bool shouldRequestSystemReview(const AppStoreReviewState& state,
                               const AppStoreReviewEligibilityContext& context,
                               std::int64_t bytes) {
    if (context.distributionChannel != AppleDistributionChannel::appStore)
        return false;
    const UsageThresholds thresholds = usageThresholds(state);
    if (context.scansCompletedCount < thresholds.scansCompleted ||
        state.successfulValueMomentCount < thresholds.valueMoments)
        return false;
    // Age in seconds, negative when the clock now stands before `firstSeenAt`. Such an age is
    // refused even where the minimum is 0, and the negated comparison below refuses a NaN as well.
    const double age =
        context.now.secondsSinceReferenceDate() - state.firstSeenAt.secondsSinceReferenceDate();
    if (!(age >= thresholds.minimumAgeSeconds))
        return false;
    // The count includes the current moment: at 1 the larger limit applies, from 2 on the smaller
    // one. A cleanup of 209,715,200 bytes (200 MiB) is thus too small as the first moment but
    // large enough as the second.
    const std::int64_t minimumBytes =
        state.successfulValueMomentCount < 2 ? firstMomentMinimumBytes : laterMomentMinimumBytes;
    if (bytes < minimumBytes || context.hasActiveFriction)
        return false;
    // A version that has had its attempt is refused however long ago that was; without a recorded
    // version this check passes.
    if (state.lastSystemReviewRequestAttemptedVersion &&
        *state.lastSystemReviewRequestAttemptedVersion == context.appVersion)
        return false;
    // The gap must reach 5,184,000 seconds, and exactly 60 days is enough. A clock set back before
    // the last attempt gives a negative gap and is refused too.
    if (state.lastSystemReviewRequestAttemptAt &&
        !(context.now.secondsSinceReferenceDate() -
              state.lastSystemReviewRequestAttemptAt->secondsSinceReferenceDate() >=
          60 * secondsPerDay))
        return false;
    return true;
}

std::optional<std::string> appStoreWriteReviewURL(std::string_view host, std::string_view appID) {
    if (host.empty() || appID.empty())
        return std::nullopt;
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    // Strict mode makes a malformed host an error instead of having it corrected, so the validity
    // check below can reject it.
    page.setHost(QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size())),
                 QUrl::StrictMode);
    page.setPath(QStringLiteral("/app/id") +
                     QString::fromUtf8(appID.data(), static_cast<qsizetype>(appID.size())),
                 QUrl::StrictMode);
    QUrl review = page;
    review.setQuery(QStringLiteral("action=write-review"), QUrl::StrictMode);
    // The link with the query is tried first, the plain page second. The host is checked
    // separately because a URL can be valid without one.
    for (const QUrl& url : {review, page}) {
        if (url.isValid() && !url.host().isEmpty())
            return url.toString(QUrl::FullyEncoded).toStdString();
    }
    return std::nullopt;
}

// The static is initialised on the first call, even when several threads arrive together, and an
// absent link is kept just the same. The returned reference stays valid between calls.
const std::optional<std::string>& appStoreWriteReviewURL() {
    static const std::optional<std::string> url =
        appStoreWriteReviewURL(BundleInfo::appStoreHost, BundleInfo::appStoreID);
    return url;
}

} // namespace kelvane
