/*
 * Puts a shell view model straight into collector bar states by writing to its slices, with no
 * scan or cleanup run behind them. Each method takes the view model as an argument and the fixture
 * keeps no state, so calls combine freely on one view model.
 */
#include "KelvaneQuick/CollectorBarFixture.h"

#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Support/Settings.h"
#include "Support/UUID.h"

#include <vector>

namespace kelvane::testing {

void CollectorBarFixture::collect(ShellViewModel* viewModel, const QStringList& paths,
                                  qint64 bytes) const {
    std::vector<FileNode> nodes;
    for (const QString& path : paths) {
        FileNode node;
        node.id = UUID::random();
        node.path = path.toStdString();
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
        // name; "/a/b.txt" gives "b.txt".
        node.name = node.path.substr(node.path.rfind('/') + 1);
        node.sizeInBytes = bytes;
        nodes.push_back(std::move(node));
    }
    viewModel->cleanup()->addNodesToCollector(nodes, QStringLiteral("selection"));
}

QString CollectorBarFixture::homePath(ShellViewModel* viewModel) const {
    return QString::fromStdString(viewModel->container().home.path());
}

void CollectorBarFixture::setCleanupRunning(ShellViewModel* viewModel, bool isRunning) const {
    viewModel->cleanup()->setIsCleanupRunning(isRunning);
}

void CollectorBarFixture::setCleanupErrors(ShellViewModel* viewModel,
                                           const QStringList& errors) const {
    viewModel->cleanup()->cleanupErrorMessages()->setTexts({errors.begin(), errors.end()});
}

void CollectorBarFixture::showDiskAnalysisTab(ShellViewModel* viewModel, const QString& tab) const {
    // Stored before the destination changes, so whatever reads the setting on the switch finds the
    // new tab.
    viewModel->container().settings->setString("kelvane.storageCleanup.activeWorkspaceTab.v1",
                                               tab.toStdString());
    viewModel->frame()->setSelectedDestination(SidebarDestination::storageCleanup);
}

void CollectorBarFixture::handOverCollectorTip(ShellViewModel* viewModel) const {
    OnboardingSlice& onboarding = *viewModel->onboarding();
    // Works on a copy and writes it back whole, so the three changes arrive together and the other
    // onboarding fields keep their values.
    GuidedOnboardingSnapshot snapshot = onboarding.guidedOnboardingSnapshot();
    snapshot.isTipsEnabled = true;
    snapshot.seenStepIDs.erase(GuidedOnboardingStepID::collector);
    snapshot.activeCoachMarkID = GuidedOnboardingCoachMarkID::collectorBridge;
    onboarding.setGuidedOnboardingSnapshot(snapshot);
}

} // namespace kelvane::testing
