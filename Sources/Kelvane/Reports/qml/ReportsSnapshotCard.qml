import QtQuick
import QtQuick.Layouts
import Kelvane

// One checkpoint: its label, role badges, root and capture summary, with Set Baseline, Set
// Target and Delete beside it when they fit, else under it.
Rectangle {
    id: card

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel
    required property int index
    required property string label
    required property string rootPath
    required property string summary
    required property bool isBaseline
    required property bool isTarget

    signal deletionRequested()

    objectName: "snapshotCard_" + index
    implicitHeight: content.implicitHeight + 20
    radius: 10
    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.10 : 0.34)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.16 : 0.26)
    Accessible.role: Accessible.ListItem
    Accessible.name: label

    ColumnLayout {
        id: content
        x: 10
        y: 10
        width: card.width - 20
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                Layout.fillWidth: true
                text: card.label
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Row {
                spacing: 6
                visible: card.isBaseline || card.isTarget
                ReportsTagBadge {
                    visible: card.isBaseline
                    text: card.presenter.baselineBadgeTitle
                    tint: card.presenter.baselineTint
                }
                ReportsTagBadge {
                    visible: card.isTarget
                    text: card.presenter.targetBadgeTitle
                    tint: card.presenter.targetTint
                }
            }
            Text {
                Layout.fillWidth: true
                text: card.rootPath
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                elide: Text.ElideMiddle
            }
            Text {
                Layout.fillWidth: true
                text: card.summary
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        KLFitsHorizontally {
            Layout.fillWidth: true
            spacing: 8

            ReportsButton {
                objectName: "setBaselineButton"
                text: card.isBaseline ? card.presenter.baselineBadgeTitle
                                      : card.presenter.setBaselineTitle
                prominent: card.isBaseline
                tint: card.presenter.baselineTint
                onClicked: card.viewModel.reports.selectReportBaselineAt(card.index)
            }
            ReportsButton {
                objectName: "setTargetButton"
                text: card.isTarget ? card.presenter.targetBadgeTitle : card.presenter.setTargetTitle
                prominent: card.isTarget
                tint: card.presenter.targetTint
                onClicked: card.viewModel.reports.selectReportTargetAt(card.index)
            }
            ReportsButton {
                objectName: "deleteSnapshotButton"
                text: card.presenter.deleteTitle
                enabled: card.presenter.canDeleteSnapshot
                onClicked: card.deletionRequested()
            }
        }
    }
}
