import QtQuick
import QtQuick.Layouts
import Kelvane

// One installed application: icon, name with the estimate badge, details and path, and on the
// right its size (or "Calculating…") above the bundle and data split.
Rectangle {
    id: row

    required property int index
    required property string displayName
    required property string detailsText
    required property string bundlePath
    required property string iconSource
    required property string sizeText
    required property string breakdownText
    required property string calculatingText
    required property string estimatedBadgeText
    required property bool isCalculating
    required property bool isEstimated
    required property bool isSelected
    // The list whose keyboard focus this row shows, while it is the list's current row.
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

        // The bundle's own icon, or the theme's application icon when it has none.
        Image {
            id: icon
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2
            objectName: "appIcon"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            source: row.iconSource
            sourceSize: Qt.size(30 * Screen.devicePixelRatio, 30 * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            // The provider keeps its own cache keyed by the icon's dates; the image cache would
            // keep drawing a changed icon after Refresh List.
            cache: false
            smooth: true
        }
        ColumnLayout {
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            // The badge follows the name, under it where the line has no room left.
            Flow {
                Layout.fillWidth: true
                spacing: 8
                AppUninstallRowName {
                    id: name
                    objectName: "appName"
                    width: Math.min(oneLineWidth, parent.width)
                    text: row.displayName
                }
                KLPill {
                    id: estimatedBadge
                    visible: row.isEstimated
                    text: row.estimatedBadgeText
                    textColor: Theme.blue
                    fillColor: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.16)
                }
            }
            Text {
                objectName: "appDetails"
                Layout.fillWidth: true
                text: row.detailsText
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: row.bundlePath
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                elide: Text.ElideMiddle
            }
        }
        AppUninstallRowSize {
            sizeObjectName: "appSize"
            breakdownObjectName: "appSizeBreakdown"
            sizeText: row.isCalculating ? row.calculatingText : row.sizeText
            sizeFont: row.isCalculating ? Theme.caption2SemiboldFont : Theme.roundedSemibold18Font
            breakdownText: row.breakdownText
            textColumnWidth: content.width - icon.width - content.columnSpacing
            columnSpacing: content.columnSpacing
            widestNameWord: name.widestWordWidth
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.clicked()
    }
    // Inside the row's edge: the list clips its rows.
    KLFocusFrame {
        target: row.focusedList
        around: row
        outset: 0
        cornerRadius: row.radius
        activatesOnReturn: false
    }
}
