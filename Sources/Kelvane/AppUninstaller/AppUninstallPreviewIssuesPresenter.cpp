/*
 * Feeds the preview issues block with texts, rows and flags drawn from the uninstaller slice, the
 * workspace and the localizer. A change in the slice runs refresh, which caches the access facts,
 * rebuilds the guidance buttons from them and emits outputsChanged; the getters then work out
 * their answers from those facts and from live state. A change in the workspace only emits the
 * signal, as layout and expansion are not cached. Until both slice and localizer are set, the
 * getters for localized text answer with empty values.
 */
#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesPresenter.h"

#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerAccessPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

AppUninstallPreviewIssuesPresenter::AppUninstallPreviewIssuesPresenter(QObject* parent)
    : QObject(parent), guidanceActions_(this) {}

void AppUninstallPreviewIssuesPresenter::followSlice() {
    // Both setters lead here, so the old connections go first. Otherwise setting a new workspace
    // would connect the same slice a second time, and a replaced slice would go on triggering
    // refreshes.
    connections_.disconnectAll();
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // The braced list needs a single element type, so a signal added here must have the same
        // signature as the others.
        for (auto changed :
             {&S::appUninstallErrorMessagesChanged, &S::appUninstallAccessStateChanged,
              &S::isAppUninstallAccessRefreshingChanged,
              &S::appUninstallLastPermissionDeniedPathsChanged,
              &S::appUninstallAccessDiagnosticsChanged, &S::appUninstallTargetModeChanged,
              &S::currentAppUninstallPlanChanged, &S::appUninstallPartialSuccessStateChanged})
            connections_.add(
                connect(uninstaller_, changed, this, &AppUninstallPreviewIssuesPresenter::refresh));
    }
    if (workspace_ != nullptr) {
        // Signal is connected straight to signal: the facts and buttons do not depend on the
        // workspace, so the views only need to read the getters again.
        const auto outputsChanged = &AppUninstallPreviewIssuesPresenter::outputsChanged;
        connections_.add(connect(workspace_, &AppUninstallerWorkspacePresenter::outputsChanged,
                                 this, outputsChanged));
        connections_.add(connect(workspace_,
                                 &AppUninstallerWorkspacePresenter::arePreviewIssuesExpandedChanged,
                                 this, outputsChanged));
    }
    // Shows the state of a newly set slice at once, without waiting for its next change.
    refresh();
}

// Emits even when it is not ready, so that views drop the texts of a slice or localizer that has
// been unset.
void AppUninstallPreviewIssuesPresenter::refresh() {
    if (isReady()) {
        facts_ = appUninstallAccessFacts(*uninstaller_);
        std::vector<AppUninstallAccessAction> actions =
            accessGuidanceActions(facts_, AppUninstallerText(localization_->lookup()));
        // Reads facts_, so it must come after they are renewed above. When access is not the
        // problem, only the button that copies the diagnostics stays.
        if (!issuesNeedAccess())
            std::erase_if(actions, [](const AppUninstallAccessAction& action) {
                return action.kind != AppUninstallAccessActionKind::copyDiagnostics;
            });
        guidanceActions_.setRows(std::move(actions));
    }
    Q_EMIT outputsChanged();
}

// A file that was gone or a running copy is no access problem: steps to grant access would send
// the user the wrong way.
bool AppUninstallPreviewIssuesPresenter::issuesNeedAccess() const {
    // Either sign is enough: a denied path counts even if the access state is ready again.
    return facts_.hasPermissionDeniedPaths || facts_.state != AppUninstallAccessState::ready;
}

int AppUninstallPreviewIssuesPresenter::issueCount() const {
    return uninstaller_ == nullptr
               ? 0
               : static_cast<int>(uninstaller_->appUninstallErrorMessages().size());
}

QString AppUninstallPreviewIssuesPresenter::title() const {
    return isReady() ? QString::fromStdString(
                           previewIssuesTitle(AppUninstallerText(localization_->lookup())))
                     : QString();
}

// The list belongs to the slice and changes with it, so callers should not hold on to the pointer
// across outputsChanged.
TextListModel* AppUninstallPreviewIssuesPresenter::issues() const {
    return uninstaller_ == nullptr ? nullptr : uninstaller_->appUninstallErrorMessageList();
}

bool AppUninstallPreviewIssuesPresenter::isExpanded() const {
    return workspace_ != nullptr && workspace_->arePreviewIssuesExpanded();
}

// Without a workspace the wider minimum applies, as for a tight layout.
double AppUninstallPreviewIssuesPresenter::guidanceColumnMinimumWidth() const {
    return workspace_ != nullptr && workspace_->layoutClass() == AppUninstallerLayoutClass::spacious
               ? 180
               : 220;
}

int AppUninstallPreviewIssuesPresenter::shownIssueCount() const {
    return shownPreviewIssueCount(issueCount(), isExpanded());
}

// Views read an empty string as "no line", so the missing value is turned into one.
QString AppUninstallPreviewIssuesPresenter::countLine() const {
    if (!isReady())
        return {};
    return QString::fromStdString(
        previewIssuesCountLine(issueCount(), isExpanded(),
                               AppUninstallerText(localization_->lookup()))
            .value_or(""));
}

bool AppUninstallPreviewIssuesPresenter::showsRuntimeHint() const {
    return uninstaller_ != nullptr && issuesNeedAccess() && showsAppManagementRuntimeHint(facts_);
}

QStringList AppUninstallPreviewIssuesPresenter::recoverySteps() const {
    if (!isReady() || !issuesNeedAccess())
        return {};
    QStringList lines;
    for (const std::string& line :
         accessRecoverySteps(facts_, AppUninstallerText(localization_->lookup())))
        lines.append(QString::fromStdString(line));
    return lines;
}

// Not tied to issuesNeedAccess, because fileManagerRemovalTip makes its own test for a denied app
// bundle.
QString AppUninstallPreviewIssuesPresenter::fileManagerTip() const {
    if (!isReady())
        return {};
    return QString::fromStdString(
        fileManagerRemovalTip(facts_, AppUninstallerText(localization_->lookup())).value_or(""));
}

// Does nothing when the model has no action for the row or the slice is gone. The facts passed
// along are the ones the buttons were built from, since refresh sets both together.
void AppUninstallPreviewIssuesPresenter::performGuidanceAction(int row) {
    const AppUninstallAccessAction* action = guidanceActions_.at(row);
    if (action != nullptr && uninstaller_ != nullptr)
        performAppUninstallAccessAction(*uninstaller_, *action, facts_);
}

} // namespace kelvane
