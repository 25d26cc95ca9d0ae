import QtQuick
import QtQuick.Layouts
import Kelvane

// One task of the first-run checklist: a status disc, the title with its status pill, the
// explanation and an optional badge, and, while the task is available, its buttons. A press
// only reports the button's target; the caller acts on it.
Item {
    id: row

    property string title
    property string message
    property string systemImage
    property color tint
    // "completed", "available" or "locked".
    property string status: "available"
    property string statusTitle
    // Empty shows no badge.
    property string badge
    // The buttons, one entry per button in each list, in order.
    property var actionTargets: []
    property var actionTitles: []
    property var actionSymbols: []

    signal actionTriggered(string target)

    implicitWidth: 320
    implicitHeight: content.implicitHeight + 2 * presenter.padding
    opacity: presenter.rowOpacity

    HomeFirstRunChecklistRowPresenter {
        id: presenter
        dark: Theme.isDark
        tint: row.tint
        systemImage: row.systemImage
        status: row.status
        actionCount: row.actionTargets.length
        actionsNaturalWidth: naturalActionsWidth()
        actionsAvailableWidth: row.width - 2 * presenter.padding - presenter.actionIndent
    }

    function naturalActionsWidth() {
        let width = 0;
        for (let index = 0; index < actionButtons.count; ++index) {
            const button = actionButtons.itemAt(index);
            if (button)
                width += button.implicitWidth + (index > 0 ? actionLine.columnSpacing : 0);
        }
        return width;
    }

    Rectangle {
        objectName: "checklistRowSurface"
        anchors.fill: parent
        radius: presenter.cornerRadius
        color: presenter.surfaceFillColor
        border.width: 1
        border.color: presenter.outlineColor
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: presenter.padding
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                objectName: "checklistRowDisc"
                Layout.alignment: Qt.AlignTop
                implicitWidth: presenter.discSize
                implicitHeight: presenter.discSize
                radius: width / 2
                color: presenter.discFillColor

                SymbolIcon {
                    objectName: "checklistRowDiscSymbol"
                    anchors.centerIn: parent
                    symbol: presenter.discSymbol
                    color: presenter.discSymbolColor
                    size: presenter.discSymbolFont.pixelSize
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 5

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "checklistRowTitle"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignBaseline
                        text: row.title
                        font: presenter.titleFont
                        color: presenter.titleColor
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        objectName: "checklistRowStatusPill"
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: statusLabel.implicitWidth + 12
                        implicitHeight: statusLabel.implicitHeight + 6
                        radius: height / 2
                        color: presenter.statusFillColor

                        Text {
                            id: statusLabel
                            objectName: "checklistRowStatus"
                            anchors.centerIn: parent
                            text: row.statusTitle
                            font: presenter.pillFont
                            color: presenter.statusColor
                        }
                    }
                }
                Text {
                    objectName: "checklistRowMessage"
                    Layout.fillWidth: true
                    text: row.message
                    font: presenter.messageFont
                    color: presenter.messageColor
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    objectName: "checklistRowBadge"
                    visible: row.badge.length > 0
                    implicitWidth: badgeLabel.implicitWidth + 12
                    implicitHeight: badgeLabel.implicitHeight + 6
                    radius: height / 2
                    color: presenter.badgeFillColor

                    Text {
                        id: badgeLabel
                        anchors.centerIn: parent
                        text: row.badge
                        font: presenter.pillFont
                        color: row.tint
                    }
                }
            }
        }
        GridLayout {
            id: actionLine
            objectName: "checklistRowActions"
            Layout.leftMargin: presenter.actionIndent
            visible: presenter.showsActionLine
            columns: presenter.actionsFitOnOneLine ? Math.max(1, actionButtons.count) : 1
            rowSpacing: 8
            columnSpacing: 8

            Repeater {
                id: actionButtons
                model: row.actionTargets.length

                OverviewSourceActionButton {
                    required property int index
                    objectName: "checklistRowAction_" + row.actionTargets[index]
                    Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
                    text: row.actionTitles[index]
                    symbol: row.actionSymbols[index]
                    onClicked: row.actionTriggered(row.actionTargets[index])
                }
            }
        }
    }
}
