#pragma once

#include "DomainModels/AppleDistributionChannel.h"
#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// A success large enough to count towards asking for a review.
enum class AppStoreReviewValueMoment { cleanupApplied, dryRunCompleted, preflightCompleted };

template <>
struct RawEnumTraits<AppStoreReviewValueMoment> {
    static constexpr std::array<std::pair<AppStoreReviewValueMoment, std::string_view>, 3> cases{{
        {AppStoreReviewValueMoment::cleanupApplied, "cleanup_applied"},
        {AppStoreReviewValueMoment::dryRunCompleted, "dry_run_completed"},
        {AppStoreReviewValueMoment::preflightCompleted, "preflight_completed"},
    }};
};

/// The user's answer to the satisfaction question asked before a review request.
enum class SatisfactionPromptAnswer { satisfied, notQuite };

template <>
struct RawEnumTraits<SatisfactionPromptAnswer> {
    static constexpr std::array<std::pair<SatisfactionPromptAnswer, std::string_view>, 2> cases{{
        {SatisfactionPromptAnswer::satisfied, "satisfied"},
        {SatisfactionPromptAnswer::notQuite, "not_quite"},
    }};
};

/// Everything the review prompt remembers across launches.
///
/// Stored form: one compact JSON object, keys in the order of the fields below, dates as seconds
/// since 2001-01-01, identifiers in upper-case text, enumerations as their raw values, absent
/// optionals left out:
///   {"firstSeenAt":700000000,"successfulValueMomentCount":1,
///    "lastSuccessfulValueMomentAt":700086400.5,
///    "lastSuccessfulValueMomentKind":"cleanup_applied","systemReviewRequestAttemptCount":0,
///    "satisfactionPromptShownCount":0,"satisfactionSatisfiedCount":0,
///    "satisfactionNotQuiteCount":0}
/// `firstSeenAt`, `successfulValueMomentCount` and `systemReviewRequestAttemptCount` are required
/// when reading; the three satisfaction counters read as 0 when missing, so records written
/// before they existed still load.
struct AppStoreReviewState {
    Date firstSeenAt;
    std::int64_t successfulValueMomentCount = 0;
    std::optional<Date> lastSuccessfulValueMomentAt;
    std::optional<AppStoreReviewValueMoment> lastSuccessfulValueMomentKind;
    std::optional<Date> lastSystemReviewRequestAttemptAt;
    std::optional<std::string> lastSystemReviewRequestAttemptedVersion;
    std::int64_t systemReviewRequestAttemptCount = 0;
    std::optional<Date> lastReviewLinkOpenedAt;
    std::optional<UUID> pendingSatisfactionPromptID;
    std::optional<Date> lastPrePromptShownAt;
    std::optional<SatisfactionPromptAnswer> prePromptAnswer;
    std::optional<Date> prePromptAnsweredAt;
    std::optional<UUID> pendingFeedbackRequestID;
    std::int64_t satisfactionPromptShownCount = 0;
    std::int64_t satisfactionSatisfiedCount = 0;
    std::int64_t satisfactionNotQuiteCount = 0;

    /// First seen `now`, every count 0, nothing else recorded.
    static AppStoreReviewState makeFresh(Date now);

    /// The user said they are satisfied and the system's review request follows at `now` for
    /// the application version `version`.
    void recordSatisfiedAnswerAndReviewRequest(const std::string& version, Date now);

    friend bool operator==(const AppStoreReviewState&, const AppStoreReviewState&) = default;
};

template <>
struct JsonCoding<AppStoreReviewState> {
    static void encode(JsonWriter& writer, const AppStoreReviewState& state);
    static AppStoreReviewState decode(const JsonValue& value);
};

/// The facts about the running application the review policy decides on.
struct AppStoreReviewEligibilityContext {
    AppleDistributionChannel distributionChannel = AppleDistributionChannel::development;
    std::int64_t scansCompletedCount = 0;
    std::string appVersion;
    /// A cleanup, an app uninstall or its dry run, or a duplicate removal or its preview runs.
    bool hasActiveFriction = false;
    Date now;
};

/// Whether the system's rating request may be asked for after a value moment of `bytes`: only
/// in store builds without friction, with enough use and age, at most once per application
/// version and 60 days apart; 1 GiB for the first counted moment, 100 MiB from the second on.
/// No side effects.
bool shouldRequestSystemReview(const AppStoreReviewState& state,
                               const AppStoreReviewEligibilityContext& context, std::int64_t bytes);

/// "https://<host>/app/id<appID>?action=write-review", or the page without the query when that
/// is not a valid URL; none when the build has no store host or identifier, or neither forms a
/// URL.
std::optional<std::string> appStoreWriteReviewURL(std::string_view host, std::string_view appID);
/// The write-review link of this build, built once.
const std::optional<std::string>& appStoreWriteReviewURL();

} // namespace kelvane
