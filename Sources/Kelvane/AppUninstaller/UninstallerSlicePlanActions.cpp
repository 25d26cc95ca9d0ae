/*
 * Gives the uninstall view its derived values and small actions. Changes to the plan, exclusions,
 * caution flags, last dry run and running state are merged into one preflight signal, and the
 * preflight is then read as a flat record. The remaining methods decide on the access hint and
 * pass requests to the file manager, a URL opener or a signal.
 */
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"

#include <QUrl>

namespace kelvane {

namespace {} // namespace

void UninstallerSlice::followPlanActionInputs() {
    using S = UninstallerSlice;
    // Meant to be called once per object: Qt does not merge repeated connections, so a second call
    // would emit the preflight signal twice per change.
    for (const auto signal :
         {&S::currentAppUninstallPlanChanged, &S::appUninstallExcludedPathsChanged,
          &S::appUninstallIncludeCautionPathsChanged, &S::appUninstallCautionAcknowledgedChanged,
          &S::appUninstallLastDryRunCandidatePathsChanged, &S::currentPlanAppRunningChanged})
        connect(this, signal, this, &S::appUninstallPreflightChanged);
    connect(this, &S::appUninstallErrorMessagesChanged, this,
            [this] { appUninstallErrorMessageList_.setTextsFromUtf8(appUninstallErrorMessages_); });
}

AppUninstallPreflightRecord UninstallerSlice::appUninstallPreflightRecord() const {
    const std::optional<AppUninstallPreflight> preflight = appUninstallPreflight();
    // With no plan there is no preflight, and the default record is returned; a real one has true
    // as its first field.
    if (!preflight)
        return {};
    QStringList warnings;
    for (const std::string& warning : preflight->warningMessages)
        warnings.append(QString::fromStdString(warning));
    return {true,
            preflight->selectedCount,
            preflight->selectedBytes,
            preflight->selectedCautionCount,
            preflight->privacySensitiveSelectedCount,
            preflight->isTargetAppRunning,
            warnings};
}

void UninstallerSlice::requestAppUninstallAdministratorDelete() {
    Q_EMIT appUninstallAdministratorDeleteRequested();
}

bool UninstallerSlice::shouldShowBroaderAccessHint() const {
    if (peers_.distributionChannel != AppleDistributionChannel::appStore)
        return false;
    // Needs a denied path ending in ".app"; a denied cache folder alone gives no hint.
    const std::optional<std::string> denied = deniedApplicationBundlePath();
    return denied && denied->ends_with(".app");
}

void UninstallerSlice::revealRunningApplication() {
    revealInFileManager(currentAppBundlePath());
}

void UninstallerSlice::revealHostApplication() {
    const std::optional<std::string> host = hostApplicationBundlePath();
    // Skips the reveal when the host is the running app itself.
    if (host && *host != currentAppBundlePath())
        revealInFileManager(*host);
}

void UninstallerSlice::openDirectEditionPage() {
    // The opener may be unset, and calling an empty std::function would throw.
    if (openUrl_)
        openUrl_(QUrl(QString::fromUtf8(directEditionPageAddress.data(),
                                        static_cast<qsizetype>(directEditionPageAddress.size()))));
}

} // namespace kelvane
