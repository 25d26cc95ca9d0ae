import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The left column of the window: brand header with the collapse toggle, the nine destinations
// and the appearance control at its foot. It shows the selection and the preference it is given
// and announces the user's choices; 264 wide, 80 when collapsed. Taller than the window (a large
// text scale on a small screen), the whole column scrolls on its own, to its last line.
Rectangle {
    id: sidebar

    required property var localization
    property int selectedDestination
    property bool collapsed: false
    property int appearancePreference
    property real chromeTopInset: 0

    signal destinationChosen(string destinationName)
    signal collapseToggled
    signal appearancePreferenceChosen(int preference)

    readonly property alias presenter: presenter

    SidebarPresenter {
        id: presenter
        localization: sidebar.localization
        collapsed: sidebar.collapsed
        chromeTopInset: sidebar.chromeTopInset
        reduceMotion: Theme.reduceMotion
        dark: Theme.isDark
    }

    objectName: "sidebar"
    implicitWidth: presenter.columnWidth
    color: presenter.columnBackgroundColor
    clip: true

    Behavior on implicitWidth {
        enabled: presenter.animatesCollapse
        NumberAnimation {
            duration: presenter.springResponse * 1000
            easing.type: Easing.OutCubic
        }
    }

    Flickable {
        id: scroller

        objectName: "sidebarScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height
        // While the column fits it leaves the wheel to the window.
        interactive: contentHeight > height + 0.5
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            objectName: "sidebarScrollBar"
            policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        // A destination or the appearance control reached with Tab is scrolled into view.
        readonly property Item focusedItem: Window.activeFocusItem
        onFocusedItemChanged: Qt.callLater(revealFocusedItem)

        function revealFocusedItem() {
            ScrollReveal.reveal(focusedItem, scroller);
        }

        ColumnLayout {
            id: column
            y: presenter.columnTopPadding
            width: scroller.width
            height: Math.max(scroller.height - y, implicitHeight)
            spacing: 0

            RowLayout {
                objectName: "sidebarHeader"
                Layout.fillWidth: true
                Layout.leftMargin: presenter.headerHorizontalPadding
                Layout.rightMargin: presenter.headerHorizontalPadding
                Layout.topMargin: presenter.headerTopPadding
                Layout.bottomMargin: 10
                spacing: presenter.headerSpacing

                Image {
                    objectName: "brandIcon"
                    visible: presenter.showsAppIcon
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    source: presenter.appIconSource
                    sourceSize: Qt.size(40, 40)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                }
                SymbolIcon {
                    objectName: "brandSymbol"
                    visible: !presenter.showsAppIcon
                    symbol: presenter.brandSymbolName
                    size: 17
                    color: Theme.accent
                }
                Text {
                    objectName: "brandName"
                    visible: !sidebar.collapsed
                    text: presenter.brandName
                    font: Theme.roundedBold20Font
                    color: Theme.primaryLabel
                    maximumLineCount: 1
                }
                Item {
                    Layout.fillWidth: true
                }
                AbstractButton {
                    id: toggle
                    objectName: "sidebarToggle"
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    hoverEnabled: true
                    onClicked: sidebar.collapseToggled()
                    KLFocusFrame {
                        cornerRadius: 9
                    }
                    KLToolTip {
                        text: presenter.toggleTooltip
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: presenter.toggleTooltip
                    Accessible.description: presenter.toggleHint

                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: presenter.toggleSymbolName
                            size: 12
                            color: Theme.secondaryLabel
                        }
                    }
                    background: Rectangle {
                        radius: 9
                        color: presenter.toggleFillColor
                        border.width: 1
                        border.color: presenter.toggleStrokeColor
                    }
                }
            }
            Text {
                objectName: "navigationLabel"
                visible: !sidebar.collapsed
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 6
                text: presenter.navigationLabel
                font: Theme.captionSemiboldFont
                color: Theme.secondaryLabel
            }
            Column {
                id: destinations
                objectName: "destinationList"
                Layout.fillWidth: true
                Layout.leftMargin: presenter.listHorizontalPadding
                Layout.rightMargin: presenter.listHorizontalPadding
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                // Tight enough that all nine fit the smallest window under its menu bar.
                spacing: 4

                Repeater {
                    id: destinationRows
                    model: presenter.destinationNames

                    SidebarDestinationRow {
                        id: destinationRow

                        required property string modelData
                        required property int index

                        // The column's width, known from the start rather than once the
                        // layout has placed the column: the rows take their heights as they
                        // are made, so each stands where it is drawn at once.
                        width: sidebar.width - 2 * sidebar.presenter.listHorizontalPadding
                        localization: sidebar.localization
                        destinationName: modelData
                        selected: destinationRow.presenter.destination === sidebar.selectedDestination
                        isHovered: sidebar.presenter.hoveredDestinationName === modelData
                        collapsed: sidebar.collapsed
                        onClicked: sidebar.destinationChosen(modelData)
                        Keys.onUpPressed: sidebar.focusDestination(index - 1)
                        Keys.onDownPressed: sidebar.focusDestination(index + 1)
                        onHoverUpdated: inside => sidebar.presenter.updateHover(
                                            destinationRow.presenter.destination, inside)
                    }
                }
            }
            // The room left over, so that the appearance control stands at the column's foot.
            Item {
                Layout.fillHeight: true
            }
            Rectangle {
                objectName: "sidebarDivider"
                Layout.fillWidth: true
                Layout.leftMargin: presenter.dividerHorizontalPadding
                Layout.rightMargin: presenter.dividerHorizontalPadding
                Layout.bottomMargin: 8
                Layout.preferredHeight: 1
                color: Theme.separator
            }
            SidebarAppearanceControl {
                Layout.fillWidth: true
                Layout.leftMargin: presenter.appearanceHorizontalPadding
                Layout.rightMargin: presenter.appearanceHorizontalPadding
                Layout.bottomMargin: 10
                localization: sidebar.localization
                collapsed: sidebar.collapsed
                preference: sidebar.appearancePreference
                onPreferenceChosen: preference => sidebar.appearancePreferenceChosen(preference)
            }
        }
    }

    // The arrow keys walk the destinations as Tab does, so the ring follows.
    function focusDestination(index) {
        const row = destinationRows.itemAt(index);
        if (row !== null)
            row.forceActiveFocus(Qt.TabFocusReason);
    }
}
