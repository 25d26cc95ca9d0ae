import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// One destination of the sidebar: its symbol tile, and in the expanded column its title and,
// when selected, its summary. Selection wins over hover in every colour.
AbstractButton {
    id: row

    required property var localization
    required property string destinationName
    property bool selected: false
    property bool isHovered: false
    property bool collapsed: false

    signal hoverUpdated(bool inside)

    readonly property alias presenter: presenter

    SidebarDestinationRowPresenter {
        id: presenter
        localization: row.localization
        destination: row.destinationName
        selected: row.selected
        hovered: row.isHovered
        collapsed: row.collapsed
        dark: Theme.isDark
    }

    objectName: "sidebarRow_" + destinationName
    hoverEnabled: true
    // A click takes the focus too, so a ring left by the keyboard on another row goes.
    focusPolicy: Qt.StrongFocus
    leftPadding: presenter.horizontalPadding
    rightPadding: presenter.horizontalPadding
    topPadding: presenter.verticalPadding
    bottomPadding: presenter.verticalPadding

    KLToolTip {
        text: presenter.title
    }
    Accessible.role: Accessible.Button
    Accessible.name: presenter.title
    Accessible.description: presenter.summary
    // The button's own state, which it hands to a screen reader whenever one starts
    // listening (over Accessible.checked); not checkable, so a click never flips it.
    checked: row.selected

    onHoveredChanged: row.hoverUpdated(row.hovered)

    contentItem: RowLayout {
        spacing: presenter.contentSpacing

        Rectangle {
            objectName: "selectionBar"
            visible: presenter.showsSelectionBar
            Layout.preferredWidth: 3
            Layout.preferredHeight: presenter.selectionBarHeight
            radius: 1.5
            color: presenter.selectionBarColor
        }
        Rectangle {
            objectName: "iconTile"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            Layout.alignment: row.collapsed ? Qt.AlignHCenter : Qt.AlignLeft
            radius: 9
            color: presenter.iconTileFillColor

            SymbolIcon {
                anchors.centerIn: parent
                symbol: presenter.symbolName
                size: 14
                color: presenter.foregroundColor
            }
        }
        ColumnLayout {
            visible: presenter.showsLabels
            Layout.fillWidth: true
            spacing: presenter.labelSpacing

            Text {
                id: rowTitle
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: presenter.title
                font.pixelSize: 13
                font.weight: row.selected ? Font.DemiBold : Font.Medium
                color: presenter.titleColor
                // A long name (as in Russian or Spanish) takes a second line at a word rather
                // than losing its end in the fixed-width sidebar.
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "rowSummary"
                visible: presenter.showsSummary
                Layout.fillWidth: true
                text: presenter.summary
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                // The selected row grows with its summary, whole in every language.
                wrapMode: Text.Wrap
            }
        }
    }

    background: Item {
        SoftShadow {
            cornerRadius: 14
            radius: presenter.shadowRadius
            offsetY: presenter.shadowOffsetY
            color: presenter.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: presenter.fillColor
        }
        RoundedOutline {
            cornerRadius: 14
            lineWidth: presenter.borderWidth
            strokeColor: presenter.borderColor
        }
    }

    KLFocusFrame {
        cornerRadius: 14
    }
}
