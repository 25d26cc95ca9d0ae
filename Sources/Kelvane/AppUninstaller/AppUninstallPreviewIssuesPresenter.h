#pragma once

#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerRowListModels.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/TextListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvane {

/// The issues of the last preview or removal under the plan overview: the messages, the count
/// line, where the running copy stands with App Management, the recovery steps, the access
/// guidance buttons and the tip for removing a protected bundle by hand.
class AppUninstallPreviewIssuesPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    /// The layout class and the disclosure's expansion.
    KELVANE_PROPERTY(AppUninstallerWorkspacePresenter*, workspace, setWorkspace,
                     workspaceDidSet) = nullptr;

    Q_PROPERTY(bool showsIssues READ showsIssues NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(TextListModel* issues READ issues NOTIFY outputsChanged)
    Q_PROPERTY(int shownIssueCount READ shownIssueCount NOTIFY outputsChanged)
    /// Empty for four issues or fewer.
    Q_PROPERTY(QString countLine READ countLine NOTIFY outputsChanged)
    Q_PROPERTY(bool showsRuntimeHint READ showsRuntimeHint NOTIFY outputsChanged)
    Q_PROPERTY(QString runtimeHint READ runtimeHint NOTIFY outputsChanged)
    Q_PROPERTY(QStringList recoverySteps READ recoverySteps NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallAccessActionListModel* guidanceActions READ guidanceActions CONSTANT)
    Q_PROPERTY(
        double guidanceColumnMinimumWidth READ guidanceColumnMinimumWidth NOTIFY outputsChanged)
    /// Empty when no tip applies.
    Q_PROPERTY(QString fileManagerTip READ fileManagerTip NOTIFY outputsChanged)

public:
    explicit AppUninstallPreviewIssuesPresenter(QObject* parent = nullptr);

    bool showsIssues() const { return issueCount() > 0; }
    QString title() const;
    TextListModel* issues() const;
    int shownIssueCount() const;
    QString countLine() const;
    bool showsRuntimeHint() const;
    QString runtimeHint() const { return QString::fromStdString(facts_.appManagementRuntimeHint); }
    QStringList recoverySteps() const;
    AppUninstallAccessActionListModel* guidanceActions() { return &guidanceActions_; }
    /// Wider in the tighter layout classes.
    double guidanceColumnMinimumWidth() const;
    QString fileManagerTip() const;

    Q_INVOKABLE void performGuidanceAction(int row);

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const UninstallerSlice*) { followSlice(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void workspaceDidSet(const AppUninstallerWorkspacePresenter*) { followSlice(); }
    bool isExpanded() const;
    void followSlice();
    void refresh();
    int issueCount() const;
    bool isReady() const { return uninstaller_ != nullptr && localization_ != nullptr; }
    /// Whether access stands in the way; the help to grant it is shown only then.
    bool issuesNeedAccess() const;

    AppUninstallAccessFacts facts_;
    AppUninstallAccessActionListModel guidanceActions_;
    FollowedConnections connections_;
};

} // namespace kelvane
