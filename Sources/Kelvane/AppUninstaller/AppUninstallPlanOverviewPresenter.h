#pragma once

#include "Kelvane/AppUninstaller/AppUninstallCompositionBreakdown.h"
#include "Kelvane/AppUninstaller/AppUninstallOverviewListModels.h"
#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/TextListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>

namespace kelvane {

/// The upper part of the plan column for the plan on screen: the hero with its identity lines
/// and size block, the next-step card with its tiles, the composition card and the candidate
/// summary cards, and the order in which the overview stacks its blocks (the preview issues and
/// the caution blocks included). Every output comes from one snapshot of the uninstaller.
class AppUninstallPlanOverviewPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    /// The plan on screen (kept while another application's plan builds) and the layout class.
    KELVANE_PROPERTY(AppUninstallerWorkspacePresenter*, workspace, setWorkspace,
                     workspaceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, darkDidSet) = false;
    /// The width the composition bar has, which its pieces share.
    KELVANE_PROPERTY(double, compositionBarAvailableWidth, setCompositionBarAvailableWidth,
                     barWidthDidSet) = 0;

    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY outputsChanged)
    /// "nextStep", "previewIssues", "composition", "summaryCards", "additionalFiles" and
    /// "cautionPaths", those that apply, in the order they stand under the hero. A block that
    /// stays keeps its row, so the overview keeps its content and the focus within it.
    Q_PROPERTY(TextListModel* blocks READ blocks CONSTANT)
    Q_PROPERTY(double spacing READ spacing NOTIFY outputsChanged)
    /// 0: no limit.

    // ---- Hero
    Q_PROPERTY(QString heroEyebrow READ heroEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString heroMessage READ heroMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor heroTint READ heroTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor heroBadgeFill READ heroBadgeFill NOTIFY outputsChanged)
    Q_PROPERTY(QString heroBadge READ heroBadge NOTIFY outputsChanged)
    Q_PROPERTY(bool isRemovedMode READ isRemovedMode NOTIFY outputsChanged)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY outputsChanged)
    Q_PROPERTY(double iconSide READ iconSide NOTIFY outputsChanged)
    Q_PROPERTY(QString bundleIDLine READ bundleIDLine NOTIFY outputsChanged)
    Q_PROPERTY(QString pathLine READ pathLine NOTIFY outputsChanged)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY outputsChanged)

    // ---- Size block
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSizeLoadingPill READ showsSizeLoadingPill NOTIFY outputsChanged)
    Q_PROPERTY(QString sizeFigure READ sizeFigure NOTIFY outputsChanged)
    Q_PROPERTY(QString sizeLoadingText READ sizeLoadingText NOTIFY outputsChanged)
    Q_PROPERTY(double sizeFigurePixelSize READ sizeFigurePixelSize NOTIFY outputsChanged)
    Q_PROPERTY(QString verifiedContext READ verifiedContext NOTIFY outputsChanged)
    Q_PROPERTY(QString foundFilesText READ foundFilesText NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallMetricTileListModel* sizeTiles READ sizeTiles CONSTANT)

    // ---- Next-step card
    Q_PROPERTY(QString nextStepSymbol READ nextStepSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QString nextStepTitle READ nextStepTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString nextStepMessage READ nextStepMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor nextStepTint READ nextStepTint NOTIFY outputsChanged)
    Q_PROPERTY(bool nextStepShowsProgress READ nextStepShowsProgress NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallMetricTileListModel* nextStepTiles READ nextStepTiles CONSTANT)

    // ---- Composition card
    Q_PROPERTY(QString compositionTitle READ compositionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString compositionSubtitle READ compositionSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString compositionBadge READ compositionBadge NOTIFY outputsChanged)
    Q_PROPERTY(QColor compositionBadgeTint READ compositionBadgeTint NOTIFY outputsChanged)
    Q_PROPERTY(
        AppUninstallCompositionCellListModel* compositionCells READ compositionCells CONSTANT)
    /// The legend's columns: as many of at least 150 as the bar's width holds, 10 apart.
    Q_PROPERTY(int compositionLegendColumns READ compositionLegendColumns NOTIFY
                   compositionBarAvailableWidthChanged)

    // ---- Summary cards
    Q_PROPERTY(AppUninstallSummaryCardListModel* summaryCards READ summaryCards CONSTANT)

public:
    explicit AppUninstallPlanOverviewPresenter(QObject* parent = nullptr);

    /// The uninstaller as the overview reads it for `plan`.
    static AppUninstallOverviewSnapshot snapshotOf(const UninstallerSlice& slice,
                                                   const AppUninstallPlan& plan);

    bool hasPlan() const { return snapshot_.has_value(); }
    TextListModel* blocks() { return &blocks_; }
    double spacing() const;

    QString heroEyebrow() const { return texts_.heroEyebrow; }
    QString heroTitle() const { return texts_.heroTitle; }
    QString heroMessage() const { return texts_.heroMessage; }
    QColor heroTint() const { return heroTint_; }
    QColor heroBadgeFill() const;
    QString heroBadge() const { return texts_.heroBadge; }
    bool isRemovedMode() const { return snapshot_ && snapshot_->isRemovedMode(); }
    QString iconSource() const;
    double iconSide() const;
    QString bundleIDLine() const { return texts_.bundleIDLine; }
    QString pathLine() const { return texts_.pathLine; }
    QString versionLine() const { return texts_.versionLine; }

    QString sizeLabel() const { return texts_.sizeLabel; }
    bool showsSizeLoadingPill() const { return showsSizeLoadingPill_; }
    QString sizeFigure() const { return texts_.sizeFigure; }
    QString sizeLoadingText() const { return texts_.sizeLoadingText; }
    double sizeFigurePixelSize() const { return sizeFigurePixelSize_; }
    QString verifiedContext() const { return texts_.verifiedContext; }
    QString foundFilesText() const { return texts_.foundFiles; }
    AppUninstallMetricTileListModel* sizeTiles() { return &sizeTiles_; }

    QString nextStepSymbol() const { return texts_.nextStepSymbol; }
    QString nextStepTitle() const { return texts_.nextStepTitle; }
    QString nextStepMessage() const { return texts_.nextStepMessage; }
    QColor nextStepTint() const { return nextStepTint_; }
    bool nextStepShowsProgress() const { return nextStepShowsProgress_; }
    AppUninstallMetricTileListModel* nextStepTiles() { return &nextStepTiles_; }

    QString compositionTitle() const { return texts_.compositionTitle; }
    QString compositionSubtitle() const { return texts_.compositionSubtitle; }
    QString compositionBadge() const { return texts_.compositionBadge; }
    QColor compositionBadgeTint() const;
    AppUninstallCompositionCellListModel* compositionCells() { return &compositionCells_; }
    int compositionLegendColumns() const;

    AppUninstallSummaryCardListModel* summaryCards() { return &summaryCards_; }

    /// The button of the summary card in `row`: shows or hides the review-first files, runs the
    /// step that blocks the removal, or opens App Management.
    Q_INVOKABLE void performSummaryCardAction(int row);

Q_SIGNALS:
    void outputsChanged();

private:
    struct Texts {
        QString heroEyebrow, heroTitle, heroMessage, heroBadge, bundleIDLine, pathLine, versionLine,
            sizeLabel, sizeFigure, sizeLoadingText, verifiedContext, foundFiles, nextStepSymbol,
            nextStepTitle, nextStepMessage, compositionTitle, compositionSubtitle, compositionBadge;
    };

    void sliceDidSet(const UninstallerSlice*) { follow(); }
    void workspaceDidSet(const AppUninstallerWorkspacePresenter*) { follow(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void darkDidSet(bool) { refresh(); }
    void barWidthDidSet(double) { refreshCompositionCells(); }
    void follow();
    void refresh();
    void refreshCompositionCells();
    AppUninstallerLayoutClass layoutClass() const;
    QColor color(AppUninstallTint tint) const;

    std::optional<AppUninstallOverviewSnapshot> snapshot_;
    Texts texts_;
    TextListModel blocks_{this};
    QColor heroTint_;
    QColor nextStepTint_;
    bool showsSizeLoadingPill_ = false;
    double sizeFigurePixelSize_ = 0;
    bool nextStepShowsProgress_ = false;
    std::vector<AppUninstallCompositionCell> compositionCellRecords_;
    AppUninstallMetricTileListModel sizeTiles_{this};
    AppUninstallMetricTileListModel nextStepTiles_{this};
    AppUninstallCompositionCellListModel compositionCells_{this};
    AppUninstallSummaryCardListModel summaryCards_{this};
    FollowedConnections connections_;
};

} // namespace kelvane
