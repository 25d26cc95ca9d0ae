#pragma once

#include "Kelvane/AppUninstaller/AppUninstallAccessState.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionState.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <QObject>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionStep.h"
#endif

namespace kelvane {

class AppUninstallerText;

// Holds the enumeration for Qt's meta-object system, through which QML reads it by its case
// names.
struct AppUninstallAccessActionKindEnum {
    Q_GADGET

public:
    /// What a button of the access banner or of the troubleshooting section does.
    enum class AppUninstallAccessActionKind {
        performStep,
        performSecondaryStep,
        recheck,
        deleteAsAdministrator,
        openAppManagement,
        revealRuntime,
        revealHost,
        copyDiagnostics,
        revealDeniedBundle
    };
    Q_ENUM(AppUninstallAccessActionKind)
};

using AppUninstallAccessActionKind = AppUninstallAccessActionKindEnum::AppUninstallAccessActionKind;

/// One button of the access banner or of the troubleshooting section.
struct AppUninstallAccessAction {
    AppUninstallAccessActionKind kind = AppUninstallAccessActionKind::recheck;
    std::string title;
    bool isProminent = false;
    bool isEnabled = true;
    /// Shown with the lock symbol of the administrator removal.
    bool showsLock = false;

    friend bool operator==(const AppUninstallAccessAction&,
                           const AppUninstallAccessAction&) = default;
};

/// What the access banner, the recovery lines and the troubleshooting section read.
struct AppUninstallAccessFacts {
    AppUninstallAccessState state = AppUninstallAccessState::idle;
    std::optional<AppUninstallPartialSuccessState> partialSuccess;
    AppUninstallTargetMode mode = AppUninstallTargetMode::installedApp;
    bool isRefreshing = false;
    bool hasPermissionDeniedPaths = false;
    bool isDirectBuild = false;
    /// The first denied path inside an Applications folder, with that folder's label
    /// ("/Applications" or "~/Applications") when it has one.
    std::optional<std::string> deniedApplicationBundlePath;
    std::optional<std::string> deniedApplicationsFolderLabel;
    std::string currentAppBundlePath;
    bool isCurrentAppInApplicationsFolder = false;
    bool isAppOutsideApplicationsFolder = false;
    std::optional<std::string> hostApplicationName;
    std::string permissionTargetAppName;
    std::string appManagementRuntimeHint;
    std::vector<std::string> appManagementRecoverySteps;
    bool canRetryMoveToTrash = false;
    bool isPlanSizeBlocked = false;
    int blockedAccessRootCount = 0;
    int blockedCandidateCount = 0;
    std::optional<PermissionActionStep> blockingStep;
    std::string home;
    bool hasErrorMessages = false;
    /// The denied application bundle (else the first denied path) to show in the file manager.
    std::optional<std::string> deniedAppBundlePathForFinder;
    /// A store build that the system kept from removing an application bundle.
    bool showsBroaderAccessHint = false;
};

/// Orange for the states that need the user, blue while nothing is known yet.
bool isAccessBannerWarning(AppUninstallAccessState state);

/// Whether the runtime hint gets its own line: not for a bundle run from an Applications folder.
bool showsAppManagementRuntimeHint(const AppUninstallAccessFacts& facts);

std::string accessBannerTitle(const AppUninstallAccessFacts& facts, const AppUninstallerText& text);
std::string accessBannerMessage(const AppUninstallAccessFacts& facts,
                                const AppUninstallerText& text);
/// The counts of what is still blocked; none when nothing is and no partial removal happened.
std::optional<std::string> accessBlockedSummary(const AppUninstallAccessFacts& facts,
                                                const AppUninstallerText& text);
std::string openAppManagementTitle(const AppUninstallerText& text);

/// Only a direct build removes with administrator rights, and only after a denial.
bool offersAdministratorDelete(const AppUninstallAccessFacts& facts);
AppUninstallAccessAction administratorDeleteAction(const AppUninstallerText& text);

std::vector<AppUninstallAccessAction> accessBannerActions(const AppUninstallAccessFacts& facts,
                                                          const AppUninstallerText& text);

/// The numbered lines that say how to get past the blocking step; none when nothing is to do.
std::vector<std::string> accessRecoverySteps(const AppUninstallAccessFacts& facts,
                                             const AppUninstallerText& text);

std::string accessTroubleshootingMessage(const AppUninstallAccessFacts& facts,
                                         const AppUninstallerText& text);
std::vector<AppUninstallAccessAction>
accessTroubleshootingActions(const AppUninstallAccessFacts& facts, const AppUninstallerText& text);

/// The grid inside the preview issues: the administrator removal, the troubleshooting actions,
/// Copy Diagnostics while issues are listed and Show in Files for the denied bundle.
std::vector<AppUninstallAccessAction> accessGuidanceActions(const AppUninstallAccessFacts& facts,
                                                            const AppUninstallerText& text);

} // namespace kelvane
