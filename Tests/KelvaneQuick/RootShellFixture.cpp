/*
 * Creates view models for QML tests and keeps each one alive with the fixture behind it.
 * `makeViewModel` comes first; most other methods take the pointer it returned and write or read a
 * slice of that view model. Two methods go back to the stored entries instead, as opened URLs and
 * the localization belong to the backing fixture and not to the view model.
 */
#include "KelvaneQuick/RootShellFixture.h"

#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/UUID.h"

#include <QQmlEngine>

namespace kelvane::testing {

namespace {

constexpr std::uint64_t gigabyte = 1'000'000'000;

// Answers the same for any path: 250,000,000 free fragments of 1,000 bytes are 250 GB, out of
// 1,000,000,000 fragments or 1 TB.
std::optional<VolumeSpaceCounts> quarterFreeTerabyte(const std::string&) {
    return VolumeSpaceCounts{.fragmentSize = 1000,
                             .availableFragments = 250 * gigabyte / 1000,
                             .freeFragments = 250 * gigabyte / 1000,
                             .totalFragments = 1000 * gigabyte / 1000};
}

} // namespace

RootShellFixture::RootShellFixture() = default;

// Defined here because the header only declares `ViewModelFixture`, and a `unique_ptr` needs the
// complete type to delete it.
RootShellFixture::~RootShellFixture() = default;

ShellViewModel* RootShellFixture::makeViewModel() {
    // The installed catalogues, so that a page switched to another language reads its texts.
    auto fixture = std::make_unique<ViewModelFixture>(installedLocalizationCatalogue);
    // Set before the view model is made, so that it starts out with this disk.
    fixture->volumeSpaceReader = quarterFreeTerabyte;
    auto viewModel = fixture->makeViewModel();
    // QML takes ownership of a parentless object returned from an invokable method. Its garbage
    // collector could then delete what the `unique_ptr` below also deletes.
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);
    // The returned pointer stays valid when the vector grows, since only the `unique_ptr` moves.
    // Within an entry the view model is destroyed before its fixture, in reverse order of
    // declaration.
    entries_.push_back({std::move(fixture), std::move(viewModel)});
    return entries_.back().viewModel.get();
}

void RootShellFixture::fillCollector(ShellViewModel* viewModel, int count) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < count; ++index) {
        const std::string name = "Archive " + std::to_string(index + 1) + ".zip";
        FileNode node;
        node.id = UUID::random();
        node.path = "/home/user/Downloads/" + name;
        node.name = name;
        node.sizeInBytes = static_cast<std::int64_t>(gigabyte);
        nodes.push_back(std::move(node));
    }
    viewModel->cleanup()->collectorNodes()->setNodes(std::move(nodes));
}

void RootShellFixture::showDevCleanupEstimate(ShellViewModel* viewModel, qint64 bytes,
                                              qint64 safeProfiles) {
    viewModel->devCleanup()->setDevCleanupReclaimableStatus(
        DevCleanupReclaimableStatus{.reclaimableBytes = bytes, .safeProfileCount = safeProfiles});
}

void RootShellFixture::askSatisfaction(ShellViewModel* viewModel) {
    // A fresh id makes each call a new prompt, distinct from the one before.
    viewModel->onboarding()->setPendingSatisfactionPromptID(UUID::random());
}

void RootShellFixture::requestReview(ShellViewModel* viewModel) {
    viewModel->onboarding()->setPendingAppStoreReviewRequestID(UUID::random());
}

bool RootShellFixture::hasPendingReviewRequest(ShellViewModel* viewModel) const {
    return viewModel->onboarding()->pendingAppStoreReviewRequestID().has_value();
}

void RootShellFixture::requestFeedback(ShellViewModel* viewModel) {
    viewModel->onboarding()->setPendingFeedbackRequestID(UUID::random());
}

bool RootShellFixture::hasPendingFeedbackRequest(ShellViewModel* viewModel) const {
    return viewModel->onboarding()->pendingFeedbackRequestID().has_value();
}

int RootShellFixture::openedUrlCount(int index) const {
    // `index` counts view models in the order they were made, from 0; `at` throws for one that
    // does not exist.
    return static_cast<int>(
        entries_.at(static_cast<std::size_t>(index)).fixture->openedUrls.size());
}

void RootShellFixture::showInLanguage(ShellViewModel* viewModel, const QString& code) {
    // A view model not made by this fixture matches no entry, and then only the components' lookup
    // changes.
    for (Entry& entry : entries_)
        if (entry.viewModel.get() == viewModel)
            entry.fixture->localization.applyInterfaceLanguage(code.toStdString());
    // The lookup is not owned here and stays null until a caller sets it.
    if (componentsLocalization_ != nullptr)
        componentsLocalization_->applyInterfaceLanguage(code.toStdString());
}

} // namespace kelvane::testing
