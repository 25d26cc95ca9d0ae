import QtQuick
import QtQuick.Layouts
import Kelvane

// One removed application's leftovers: name, bundle ID, source badge with files and status,
// and on the right the size above the split by status.
Rectangle {
    id: card

    required property int index
    required property string displayName
    required property string bundleIDText
    required property string badgeText
    required property string metaText
    required property string sizeText
    required property string breakdownText
    required property bool isAutoDetected
    required property bool isSelected
    // The list whose keyboard focus this card shows, while it is the list's current card.
    property Item focusedList: null

    signal clicked()

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: isSelected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.09)
                      : Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.18)
    border.width: 1
    border.color: isSelected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.18)
                             : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                       Theme.primaryLabel.b, 0.06)
    Accessible.role: Accessible.ListItem
    Accessible.name: displayName + ", " + sizeText
    Accessible.selected: isSelected

    GridLayout {
        id: content
        x: 10
        y: 12
        width: parent.width - 20
        columns: 3
        columnSpacing: 10
        rowSpacing: 6

        Rectangle {
            id: badgeIcon
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2
            Layout.alignment: Qt.AlignTop
            implicitWidth: 24
            implicitHeight: 24
            radius: 8
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.1)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "shippingbox.fill"
                color: Theme.accent
                size: 14
            }
        }
        ColumnLayout {
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            AppUninstallRowName {
                id: name
                objectName: "leftoverName"
                Layout.fillWidth: true
                text: card.displayName
            }
            Text {
                objectName: "leftoverBundleID"
                Layout.fillWidth: true
                text: card.bundleIDText
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                // An identifier is one word; it breaks where the column is narrower.
                wrapMode: Text.WrapAnywhere
            }
            // The files and status follow the badge, or go beneath it where the column is too
            // narrow for them: never squeezed to a letter per line.
            Flow {
                id: metaFlow
                Layout.fillWidth: true
                spacing: 6
                Row {
                    spacing: 6
                    SymbolIcon {
                        symbol: card.isAutoDetected ? "sparkles" : "magnifyingglass"
                        color: Theme.secondaryLabel
                        size: 11
                    }
                    Text {
                        objectName: "leftoverBadge"
                        text: card.badgeText
                        font: Theme.caption2SemiboldFont
                        color: Theme.secondaryLabel
                    }
                    Text {
                        text: "•"
                        font: Theme.caption2Font
                        color: Theme.secondaryLabel
                    }
                }
                Text {
                    objectName: "leftoverMeta"
                    width: Math.min(implicitWidth, metaFlow.width)
                    text: card.metaText
                    font: Theme.caption2Font
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
        AppUninstallRowSize {
            sizeObjectName: "leftoverSize"
            breakdownObjectName: "leftoverBreakdown"
            sizeText: card.sizeText
            breakdownText: card.breakdownText
            textColumnWidth: content.width - badgeIcon.width - content.columnSpacing
            columnSpacing: content.columnSpacing
            widestNameWord: name.widestWordWidth
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.clicked()
    }
    // Inside the card's edge: the list clips its cards.
    KLFocusFrame {
        target: card.focusedList
        around: card
        outset: 0
        cornerRadius: card.radius
        activatesOnReturn: false
    }
}
