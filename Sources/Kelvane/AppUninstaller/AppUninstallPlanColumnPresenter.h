#pragma once

#include "Kelvane/AppUninstaller/AppUninstallPlanListModel.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvane {

/// The plan column around the overview and the actions: the "File Groups" rows of the shown
/// plan (section headers, candidates and the hidden-files note, all in one list), the caution
/// block and the additional-files row, the updating card over a retained plan, the busy status
/// and the empty state. Candidates are chosen by row number, so a path that is not valid UTF-8
/// is selected and revealed through its bytes.
class AppUninstallPlanColumnPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    /// Decides which plan is shown (the retained one while another plan builds).
    KELVANE_PROPERTY(AppUninstallerWorkspacePresenter*, workspace, setWorkspace,
                     workspaceDidSet) = nullptr;

    // ---- Frame
    /// 12, 10 or 8 between the blocks of the plan, by layout class.
    Q_PROPERTY(double planSpacing READ planSpacing NOTIFY outputsChanged)
    Q_PROPERTY(QString fileGroupsTitle READ fileGroupsTitle NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallPlanListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString updatingTitle READ updatingTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString updatingExplanation READ updatingExplanation NOTIFY outputsChanged)
    Q_PROPERTY(QString buildingText READ buildingText NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyNextTitle READ emptyNextTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList emptyNextLines READ emptyNextLines NOTIFY outputsChanged)

    // ---- Caution paths and additional files
    Q_PROPERTY(bool showsCautionBlock READ showsCautionBlock NOTIFY outputsChanged)
    Q_PROPERTY(QString cautionTitle READ cautionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString cautionMessage READ cautionMessage NOTIFY outputsChanged)
    Q_PROPERTY(
        QString cautionAcknowledgementTitle READ cautionAcknowledgementTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isCautionAcknowledged READ isCautionAcknowledged NOTIFY outputsChanged)
    Q_PROPERTY(bool showsAdditionalFilesRow READ showsAdditionalFilesRow NOTIFY outputsChanged)
    Q_PROPERTY(QString additionalFilesTitle READ additionalFilesTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString additionalFilesMessage READ additionalFilesMessage NOTIFY outputsChanged)
    Q_PROPERTY(
        QString additionalFilesButtonTitle READ additionalFilesButtonTitle NOTIFY outputsChanged)

public:
    explicit AppUninstallPlanColumnPresenter(QObject* parent = nullptr);

    double planSpacing() const;
    QString fileGroupsTitle() const;
    AppUninstallPlanListModel* rows() { return &rows_; }
    const AppUninstallPlanListModel& rowList() const { return rows_; }
    QString updatingTitle() const;
    QString updatingExplanation() const;
    QString buildingText() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptySymbol() const;
    QString emptyNextTitle() const;
    QStringList emptyNextLines() const;

    bool showsCautionBlock() const;
    QString cautionTitle() const;
    QString cautionMessage() const;
    QString cautionAcknowledgementTitle() const;
    bool isCautionAcknowledged() const;
    bool showsAdditionalFilesRow() const;
    QString additionalFilesTitle() const;
    QString additionalFilesMessage() const;
    QString additionalFilesButtonTitle() const;

    /// Includes or leaves out the candidate of that row; any other row does nothing.
    Q_INVOKABLE void setCandidateSelected(int row, bool selected);
    /// Shows the candidate of that row in the file manager.
    Q_INVOKABLE void revealCandidate(int row);
    /// Shows or hides the review-first files: the caution switch flips.
    Q_INVOKABLE void toggleAdditionalFiles();
    Q_INVOKABLE void setCautionAcknowledged(bool acknowledged);

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const UninstallerSlice*) { follow(); }
    void workspaceDidSet(const AppUninstallerWorkspacePresenter*) { follow(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void follow();
    void refresh();
    void refreshRows();
    std::optional<AppUninstallPlan> shownPlan() const;
    std::optional<std::string> selectedAppName() const;
    /// The candidate path a row stands for, as bytes; none for a header, a note or a row not
    /// listed.
    std::optional<std::string> candidatePathAt(int row) const;
    AppUninstallPlanListRow candidateRow(const UninstallCandidate& candidate,
                                         AppUninstallTint sectionTint) const;
    AppUninstallTargetMode mode() const;
    /// The text `compose` writes with the interface language's words; empty without them.
    template <typename Compose>
    QString localized(Compose compose) const;

    AppUninstallPlanListModel rows_{this};
    FollowedConnections connections_;
};

} // namespace kelvane
