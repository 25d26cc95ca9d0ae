import QtQuick
import QtQuick.Layouts
import Kelvane

// An explanation in place: the caller's symbol and tint, a short heading, an explanation whose
// lines the caller may cap, and the caller's actions, on the panel surface. The actions stand
// beside the explanation, or under it where beside it they would leave it less than half the
// card (a narrow card at a large text size).
PanelSurface {
    id: card

    property string systemImage
    property string title
    property string message
    // 0: no limit.
    property int messageLineLimit: 0
    property color tint
    property alias actions: actionsHolder.data

    cornerRadius: 14
    padding: 12
    visualState: "normal"

    KLInlineExplanationCardPresenter {
        id: presenter
        dark: Theme.isDark
        tint: card.tint
        messageLineLimit: card.messageLineLimit
    }

    contentItem: GridLayout {
        id: grid

        readonly property bool actionsBelow: actionsHolder.visible
                                             && actionsHolder.implicitWidth > card.availableWidth / 2

        columnSpacing: 8
        rowSpacing: 8

        SymbolIcon {
            objectName: "explanationSymbol"
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            symbol: card.systemImage
            color: card.tint
            size: 15
        }
        ColumnLayout {
            Layout.row: 0
            Layout.column: 1
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "explanationTitle"
                Layout.fillWidth: true
                text: card.title
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "explanationMessage"
                Layout.fillWidth: true
                text: card.message
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
                maximumLineCount: presenter.messageMaximumLineCount
                elide: Text.ElideRight
            }
        }
        Row {
            id: actionsHolder
            visible: children.length > 0
            Layout.row: grid.actionsBelow ? 1 : 0
            Layout.column: grid.actionsBelow ? 1 : 2
            Layout.alignment: Qt.AlignTop
        }
    }

    RoundedOutline {
        objectName: "explanationBorder"
        z: 2
        cornerRadius: 14
        strokeColor: presenter.borderColor
    }
}
