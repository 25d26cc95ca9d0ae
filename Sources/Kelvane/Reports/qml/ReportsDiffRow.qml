import QtQuick
import QtQuick.Layouts
import Kelvane

// One changed path: its name with the kind's badge, its path, the change and both sizes, with
// Show Inside (for a folder with children) and Show in Files.
Rectangle {
    id: row

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel
    required property int index
    required property string title
    required property string pathText
    required property string changeKindLabel
    required property string deltaText
    required property string oldSizeText
    required property string newSizeText
    required property color tint
    required property bool canDrillInto
    required property string missingNote

    objectName: "diffRow_" + index
    implicitHeight: content.implicitHeight + 20
    radius: 12
    color: Qt.rgba(tint.r, tint.g, tint.b, Theme.isDark ? 0.18 : 0.08)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, Theme.isDark ? 0.30 : 0.16)
    Accessible.role: Accessible.ListItem
    Accessible.name: title + ", " + changeKindLabel + ", " + deltaText

    ColumnLayout {
        id: content
        x: 10
        y: 10
        width: row.width - 20
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "diffRowTitle"
                Layout.fillWidth: true
                text: row.title
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideRight
            }
            ReportsTagBadge {
                text: row.changeKindLabel
                tint: row.tint
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.pathText
            font.family: "monospace"
            font.pixelSize: 11
            color: Theme.secondaryLabel
            elide: Text.ElideMiddle
        }
        KLFitsHorizontally {
            Layout.fillWidth: true
            spacing: 10

            ReportsTagBadge {
                text: row.deltaText
                tint: row.tint
            }
            Text {
                text: row.oldSizeText
                font: Theme.captionFont
                color: Theme.secondaryLabel
            }
            Text {
                text: row.newSizeText
                font: Theme.captionFont
                color: Theme.secondaryLabel
            }
            ReportsButton {
                objectName: "showInsideButton"
                visible: row.canDrillInto
                text: row.presenter.showInsideTitle
                onClicked: row.viewModel.reports.drillIntoReportDiffEntryAt(row.index)
            }
            ReportsButton {
                objectName: "showInFilesButton"
                text: row.presenter.showInFilesTitle
                onClicked: row.presenter.showInFiles(row.index)
            }
        }
        Text {
            objectName: "missingNote"
            Layout.fillWidth: true
            visible: row.missingNote !== ""
            text: row.missingNote
            font: Theme.captionSemiboldFont
            color: row.tint
            wrapMode: Text.Wrap
        }
    }
}
