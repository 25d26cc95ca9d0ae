#pragma once

#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>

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

} // namespace kelvane
