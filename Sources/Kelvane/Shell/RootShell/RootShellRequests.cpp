/*
 * Connects three change signals of the onboarding slice to this object. The review and feedback
 * handlers read the pending ID again when signalled, because a change may also be a clearing,
 * while the prompt signal is passed straight on.
 */
#include "Kelvane/Shell/RootShell/RootShellRequests.h"

namespace kelvane {

RootShellRequests::RootShellRequests(QObject* parent) : QObject(parent) {}

void RootShellRequests::onboardingDidSet(OnboardingSlice* onboarding) {
    // The previous slice is let go first, so its later changes trigger nothing here;
    // default-constructed connections are harmless to disconnect.
    for (auto* connection : {&reviewConnection_, &feedbackConnection_, &promptConnection_})
        disconnect(*connection);
    if (onboarding != nullptr) {
        reviewConnection_ =
            connect(onboarding, &OnboardingSlice::pendingAppStoreReviewRequestIDChanged, this,
                    &RootShellRequests::reviewRequestDidChange);
        feedbackConnection_ = connect(onboarding, &OnboardingSlice::pendingFeedbackRequestIDChanged,
                                      this, &RootShellRequests::feedbackRequestDidChange);
        promptConnection_ =
            connect(onboarding, &OnboardingSlice::pendingSatisfactionPromptIDChanged, this,
                    &RootShellRequests::showsSatisfactionPromptChanged);
    }
    // Sent for a null slice too, as the answer then becomes false.
    Q_EMIT showsSatisfactionPromptChanged();
}

bool RootShellRequests::showsSatisfactionPrompt() const {
    return onboarding() != nullptr && onboarding()->pendingSatisfactionPromptID().has_value();
}

void RootShellRequests::reviewRequestDidChange() {
    // If clearing the ID below signals again, that nested call ends here, so the requester isn't
    // run twice.
    if (!onboarding()->pendingAppStoreReviewRequestID())
        return;
    requestReview_();
    onboarding()->setPendingAppStoreReviewRequestID(std::nullopt);
}

void RootShellRequests::feedbackRequestDidChange() {
    if (onboarding()->pendingFeedbackRequestID())
        onboarding()->openFeedbackMail();
}

} // namespace kelvane
