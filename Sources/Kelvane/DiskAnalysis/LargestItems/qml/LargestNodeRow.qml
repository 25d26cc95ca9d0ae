import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// One listed item: the selection toggle, the kind's icon, name, path and modification date, the
// size with the kind and the collector badge, and the actions menu, on the surface of its
// state. Only the toggle and the menu act on a click; dragging the row offers the item to the
// collector.
Item {
    id: row

    required property LargestListPresenter presenter
    required property int index
    required property string path
    required property string name
    required property string pathText
    required property string modifiedText
    required property string sizeText
    required property string kindTitle
    required property string kindSymbol
    required property color kindColor
    required property color kindFillColor
    required property string ownDataLabel
    required property bool isSelected
    required property bool isCollected
    required property string selectionSymbol
    required property color selectionColor
    required property color selectionFillColor
    required property string menuSymbol
    required property color menuColor
    required property color menuFillColor
    required property string collectorActionTitle
    required property color surfaceFillColor
    required property color surfaceBorderColor
    required property color shadowColor
    required property string payloadJson

    objectName: "largestRow_" + index
    // The row's insets in the list: 7 above and below, 10 at the sides.
    implicitHeight: layout.implicitHeight + 16 + 14
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.description: ownDataLabel === "" ? sizeText : sizeText + ", " + ownDataLabel
    // The current row is the list's one stop of the Tab chain; the arrow keys move it, Space
    // toggles the row's selection and Return opens its actions.
    focus: ListView.isCurrentItem
    // A row that loses the current place while it holds the focus keeps its stop until the
    // focus moves on: Qt refuses to take the stop from the item with the active focus.
    activeFocusOnTab: ListView.isCurrentItem || activeFocus
    Keys.onSpacePressed: row.presenter.toggleSelection(row.index)
    Keys.onReturnPressed: row.openActions(true)
    Keys.onEnterPressed: row.openActions(true)
    Keys.onMenuPressed: row.openActions(true)

    CollectorDragSource {
        id: dragSource
        payloadJson: row.payloadJson
        path: row.path
    }
    DragHandler {
        objectName: "rowDrag"
        target: null
        onActiveChanged: if (active) dragSource.start(row)
    }

    // The selected row's soft shadow, three down.
    Rectangle {
        objectName: "rowShadow"
        anchors.fill: surface
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: surface.radius + 1
        color: row.shadowColor
    }
    Rectangle {
        id: surface
        objectName: "rowSurface"
        anchors.fill: parent
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        radius: 10
        color: row.surfaceFillColor
        border.width: 1
        border.color: row.surfaceBorderColor
    }
    KLFocusFrame {
        around: surface
        cornerRadius: 10
        activatesOnReturn: false
    }

    RowLayout {
        id: layout
        x: surface.x + 10
        y: surface.y + 8
        width: surface.width - 20
        spacing: 10

        ToolButton {
            objectName: "rowSelectionToggle"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            padding: 3
            focusPolicy: row.ListView.isCurrentItem || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
            Accessible.name: row.name
            // The button's own state, which it hands to a screen reader whenever one starts
            // listening (over Accessible.checked); not checkable, so a click never flips it.
            checked: row.isSelected
            onClicked: row.presenter.toggleSelection(row.index)
            KLFocusFrame {
                cornerRadius: width / 2
            }
            contentItem: SymbolIcon {
                symbol: row.selectionSymbol
                color: row.selectionColor
                size: 16
            }
            background: Rectangle {
                radius: width / 2
                color: row.selectionFillColor
            }
        }

        Rectangle {
            objectName: "rowKindIcon"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            radius: 6
            color: row.kindFillColor

            SymbolIcon {
                anchors.centerIn: parent
                width: 18
                height: 18
                symbol: row.kindSymbol
                color: row.kindColor
                size: 14
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Text {
                objectName: "rowName"
                Layout.fillWidth: true
                text: row.name
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "rowPath"
                Layout.fillWidth: true
                text: row.pathText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "rowModified"
                Layout.fillWidth: true
                text: row.modifiedText
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
            Text {
                objectName: "rowOwnData"
                Layout.fillWidth: true
                visible: text !== ""
                text: row.ownDataLabel
                font: Theme.caption2SemiboldFont
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Text {
                objectName: "rowSize"
                Layout.alignment: Qt.AlignRight
                text: row.sizeText
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
            }
            Text {
                objectName: "rowKind"
                Layout.alignment: Qt.AlignRight
                text: row.kindTitle
                font: Theme.caption2Font
                color: Theme.secondaryLabel
            }
            KLPill {
                objectName: "rowInCollectorBadge"
                Layout.alignment: Qt.AlignRight
                visible: row.isCollected
                text: row.presenter.inCollectorText
                textColor: row.presenter.mintTint
                fillColor: row.presenter.inCollectorFillColor
            }
        }

        ToolButton {
            id: menuButton
            objectName: "rowActionsButton"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 32
            Layout.preferredHeight: 28
            padding: 4
            // Named with its item: every row has one.
            Accessible.name: row.collectorActionTitle + " " + row.name
            focusPolicy: row.ListView.isCurrentItem || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
            onClicked: row.openActions(false)
            KLFocusFrame {
                cornerRadius: 7
            }
            contentItem: SymbolIcon {
                symbol: row.menuSymbol
                color: row.menuColor
                size: 18
            }
            background: Rectangle {
                radius: 7
                color: row.menuFillColor
            }

            KLMenu {
                id: actions
                objectName: "rowActionsMenu"

                // Opened from the row's keys, it gives the keyboard back to the row, unless what
                // it opened (the confirmation) has taken it.
                property bool returnsFocus: false

                onClosed: {
                    const focused = row.Window.activeFocusItem;
                    if (returnsFocus && (focused === null || !focused.activeFocusOnTab))
                        row.forceActiveFocus(Qt.TabFocusReason);
                }

                KLMenuItem {
                    objectName: "rowCollectorAction"
                    text: row.collectorActionTitle
                    onTriggered: row.presenter.toggleCollector(row.index)
                }
                KLMenuSeparator {}
                KLMenuItem {
                    objectName: "rowMoveToTrashAction"
                    text: row.presenter.moveToTrashTitle
                    onTriggered: row.presenter.requestMoveToTrash(row.index)
                }
                KLMenuItem {
                    objectName: "rowDeletePermanentlyAction"
                    text: row.presenter.deletePermanentlyTitle
                    destructive: true
                    onTriggered: row.presenter.requestDeletion(row.index)
                }
            }
        }
    }

    function openActions(returnsFocus) {
        actions.returnsFocus = returnsFocus;
        actions.popupBelow(menuButton);
    }
}
