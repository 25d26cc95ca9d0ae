#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QObject>
#include <functional>

namespace kelvane {

/// The root view's side of the review prompt and the feedback mail: each new review request is
/// handed to the system once and cleared, each new feedback request opens the mail, and the
/// satisfaction pre-prompt shows while a question is pending. Values present before the slice
/// is set are not acted on; only changes are.
class RootShellRequests : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The slice must outlive this object or be cleared first.
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, onboardingDidSet) = nullptr;

    Q_PROPERTY(bool showsSatisfactionPrompt READ showsSatisfactionPrompt NOTIFY
                   showsSatisfactionPromptChanged)

public:
    /// Asks the system for its rating prompt; the desktop has none, so the default does nothing.
    using ReviewRequester = std::function<void()>;

    explicit RootShellRequests(QObject* parent = nullptr);

    bool showsSatisfactionPrompt() const;
    void setReviewRequester(ReviewRequester requester) { requestReview_ = std::move(requester); }

Q_SIGNALS:
    void showsSatisfactionPromptChanged();

private:
    void onboardingDidSet(OnboardingSlice* onboarding);
    void reviewRequestDidChange();
    void feedbackRequestDidChange();

    ReviewRequester requestReview_ = [] {};
    QMetaObject::Connection reviewConnection_;
    QMetaObject::Connection feedbackConnection_;
    QMetaObject::Connection promptConnection_;
};

} // namespace kelvane
