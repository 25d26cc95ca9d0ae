/*
 * Checks how pending requests in the onboarding slice become actions of the root shell, and how
 * settings bindings share stored values. A request is an id set on the slice: the request object
 * reacts to the change, performs the action and clears the id, while the satisfaction question
 * stays pending until it is answered. The binding tests use the same view model, whose settings
 * store connects bindings of the same key.
 */
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/Settings/SettingsBinding.h"
#include "Kelvane/Shell/RootShell/RootShellRequests.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/Settings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane {
namespace {

using testing::ViewModelFixture;

// The declaration order matters: the fixture makes the view model, and the reference points into
// it, so it must come last.
class RootShellRequestsTest : public ::testing::Test {
protected:
    ViewModelFixture fixture;
    std::unique_ptr<ShellViewModel> viewModel = fixture.makeViewModel();
    OnboardingSlice& onboarding = *viewModel->onboarding();
};

TEST_F(RootShellRequestsTest, EachReviewRequestAsksTheSystemOnceAndIsCleared) {
    RootShellRequests requests;
    int reviewRequests = 0;
    requests.setReviewRequester([&] { ++reviewRequests; });
    requests.setOnboarding(&onboarding);

    onboarding.setPendingAppStoreReviewRequestID(UUID::random());
    EXPECT_EQ(reviewRequests, 1);
    EXPECT_FALSE(onboarding.pendingAppStoreReviewRequestID());
    onboarding.setPendingAppStoreReviewRequestID(UUID::random());
    EXPECT_EQ(reviewRequests, 2);
    // Clearing the id is a change as well but not a request, so the count stays at 2.
    onboarding.setPendingAppStoreReviewRequestID(std::nullopt);
    EXPECT_EQ(reviewRequests, 2);
}

TEST_F(RootShellRequestsTest, ARequestPendingBeforeTheViewIsNotActedOn) {
    onboarding.setPendingAppStoreReviewRequestID(UUID::random());
    RootShellRequests requests;
    int reviewRequests = 0;
    requests.setReviewRequester([&] { ++reviewRequests; });
    // The id was set before the object began to observe the slice. It is neither acted on nor
    // cleared, so an old request cannot trigger a prompt on attachment.
    requests.setOnboarding(&onboarding);
    EXPECT_EQ(reviewRequests, 0);
    EXPECT_TRUE(onboarding.pendingAppStoreReviewRequestID());
}

TEST_F(RootShellRequestsTest, AFeedbackRequestOpensTheMailAndIsCleared) {
    RootShellRequests requests;
    requests.setOnboarding(&onboarding);
    onboarding.setPendingFeedbackRequestID(UUID::random());
    EXPECT_FALSE(onboarding.pendingFeedbackRequestID());
    // The fixture records opened URLs, so the test can check the mail link without starting a mail
    // program.
    ASSERT_EQ(fixture.openedUrls.size(), 1U);
    EXPECT_EQ(fixture.openedUrls.front().scheme(), "mailto");
}

TEST_F(RootShellRequestsTest, ThePrePromptShowsWhileAQuestionIsPending) {
    RootShellRequests requests;
    // The spy is connected before the slice is set, so the three expected signals can cover
    // attaching, asking and answering.
    QSignalSpy changes(&requests, &RootShellRequests::showsSatisfactionPromptChanged);
    requests.setOnboarding(&onboarding);
    EXPECT_FALSE(requests.showsSatisfactionPrompt());
    onboarding.setPendingSatisfactionPromptID(UUID::random());
    EXPECT_TRUE(requests.showsSatisfactionPrompt());
    onboarding.answerNotQuite();
    EXPECT_FALSE(requests.showsSatisfactionPrompt());
    EXPECT_GE(changes.count(), 3);
}

TEST_F(RootShellRequestsTest, SettingsBindingsOfOneKeySeeEachOthersWrites) {
    SettingsBinding first;
    SettingsBinding second;
    for (SettingsBinding* binding : {&first, &second}) {
        // Both bindings get the same default and key before the slices give them access to the
        // store.
        binding->setDefaultValue(QStringLiteral("scan"));
        binding->setKey(QStringLiteral("kelvane.storageCleanup.activeWorkspaceTab.v1"));
        testing::setSlices(*binding, viewModel.get());
    }
    EXPECT_EQ(first.value(), QVariant(QStringLiteral("scan")));
    QSignalSpy secondChanges(&second, &SettingsBinding::valueChanged);

    first.setValue(QStringLiteral("diskMap"));
    EXPECT_EQ(second.value(), QVariant(QStringLiteral("diskMap")));
    // A single write must reach the other binding as exactly one change.
    EXPECT_EQ(secondChanges.count(), 1);
    EXPECT_EQ(fixture.settings->stringForKey("kelvane.storageCleanup.activeWorkspaceTab.v1"),
              "diskMap");
}

TEST_F(RootShellRequestsTest, SettingsBindingsReadAndWriteTheTypeOfTheirDefault) {
    struct Case {
        QVariant defaultValue;
        QVariant written;
    };
    // A bool, a double and a string: the stored value has to come back in the type of the default.
    for (const Case& example : {Case{false, true}, Case{0.2, 0.5},
                                Case{QStringLiteral("thin"), QStringLiteral("none")}}) {
        SettingsBinding binding;
        binding.setDefaultValue(example.defaultValue);
        binding.setKey(QStringLiteral("kelvane.test.setting"));
        testing::setSlices(binding, viewModel.get());
        EXPECT_EQ(binding.value(), example.defaultValue);
        binding.setValue(example.written);
        EXPECT_EQ(binding.value(), example.written);
        // The type is checked separately because QVariant can treat values of different numeric
        // types as equal.
        EXPECT_EQ(binding.value().typeId(), example.defaultValue.typeId());
        // Removing the key must bring back the default. It also clears the store for the next
        // example, which uses the same key with another type.
        fixture.settings->remove("kelvane.test.setting");
        EXPECT_EQ(binding.value(), example.defaultValue);
    }
}

} // namespace
} // namespace kelvane
