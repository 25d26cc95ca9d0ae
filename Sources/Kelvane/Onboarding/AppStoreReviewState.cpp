#include "Kelvane/Onboarding/AppStoreReviewState.h"

#include "Kelvane/Onboarding/CountAddition.h"

namespace kelvane {

AppStoreReviewState AppStoreReviewState::makeFresh(Date now) {
    AppStoreReviewState state;
    state.firstSeenAt = now;
    return state;
}

void AppStoreReviewState::recordSatisfiedAnswerAndReviewRequest(const std::string& version,
                                                                Date now) {
    prePromptAnswer = SatisfactionPromptAnswer::satisfied;
    prePromptAnsweredAt = now;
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

} // namespace kelvane
