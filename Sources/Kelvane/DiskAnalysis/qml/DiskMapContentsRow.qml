import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// One item of the folder shown: its map colour, name and size, then the selection, Open and
// collector buttons. The whole rounded row takes clicks; dragging it offers the item.
Rectangle {
    id: row

    required property DiskMapContentsListModel contents
    required property int index
    required property string path
    required property string name
    required property string sizeText
    required property color swatchColor
    required property bool actionable
    required property bool showsOpenButton
    required property string selectionSymbol
    required property string collectorSymbol
    required property string collectorTitle
    required property color collectorTint
    required property color collectorBackground
    required property color backgroundColor
    required property color outlineColor
    required property string payloadJson

    objectName: "contentsRow_" + index
    implicitHeight: layout.implicitHeight + 12
    radius: 8
    color: backgroundColor
    border.width: 1
    border.color: outlineColor
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: sizeText
    // The current row is the list's one stop of the Tab chain; the arrow keys move it, Space
    // selects the item and Return opens it.
    focus: ListView.isCurrentItem
    // A row, or one of its buttons, that loses the current place while it holds the focus keeps
    // its stop until the focus moves on: Qt refuses to take the stop from the item with the
    // active focus.
    activeFocusOnTab: ListView.isCurrentItem || activeFocus
    Keys.onSpacePressed: row.contents.select(row.index)
    Keys.onReturnPressed: row.contents.open(row.index)
    Keys.onEnterPressed: row.contents.open(row.index)

    // Inside the row's edge: the list clips what lies outside.
    KLFocusFrame {
        cornerRadius: 8
        outset: 0
        activatesOnReturn: false
    }

    CollectorDragSource {
        id: dragSource
        payloadJson: row.payloadJson
        path: row.path
    }

    MouseArea {
        anchors.fill: parent
        onClicked: row.contents.select(row.index)
        onDoubleClicked: row.contents.open(row.index)
    }
    DragHandler {
        target: null
        onActiveChanged: if (active) dragSource.start(row)
    }

    RowLayout {
        id: layout
        x: 8
        y: 6
        width: parent.width - 16
        spacing: 8

        Rectangle {
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 4
            color: row.swatchColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                Layout.fillWidth: true
                text: row.name
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideMiddle
            }
            Text {
                text: row.sizeText
                font: Theme.caption2Font
                color: Theme.secondaryLabel
            }
        }
        ToolButton {
            objectName: "selectButton"
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            padding: 4
            // Named apart from the row itself, which carries the item's name alone.
            Accessible.name: row.contents.selectButtonTitle + " " + row.name
            onClicked: row.contents.select(row.index)
            focusPolicy: row.ListView.isCurrentItem || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
            KLFocusFrame {}
            contentItem: SymbolIcon {
                symbol: row.selectionSymbol
                color: Theme.accent
                size: 16
            }
            background: null
        }
        ToolButton {
            objectName: "openButton"
            visible: row.showsOpenButton
            padding: 2
            font: Theme.caption2SemiboldFont
            text: row.contents.openButtonTitle
            // Named with its item: every row has one.
            Accessible.name: text + " " + row.name
            onClicked: row.contents.open(row.index)
            focusPolicy: row.ListView.isCurrentItem || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
            KLFocusFrame {}
            contentItem: RowLayout {
                spacing: 3
                Text {
                    text: row.contents.openButtonTitle
                    font: Theme.caption2SemiboldFont
                    color: Theme.accent
                }
                SymbolIcon {
                    symbol: row.contents.openButtonSymbol
                    color: Theme.accent
                    size: 12
                }
            }
            background: null
        }
        ToolButton {
            objectName: "rowCollectorButton"
            enabled: row.actionable
            padding: 6
            opacity: enabled ? 1 : 0.4
            onClicked: row.contents.toggleCollector(row.index)
            focusPolicy: row.ListView.isCurrentItem || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
            Accessible.name: row.collectorTitle + " " + row.name
            KLFocusFrame {
                cornerRadius: 8
            }
            contentItem: SymbolIcon {
                symbol: row.collectorSymbol
                color: row.collectorTint
                size: 14
            }
            background: Rectangle {
                radius: 8
                color: row.collectorBackground
            }
        }
    }
}
