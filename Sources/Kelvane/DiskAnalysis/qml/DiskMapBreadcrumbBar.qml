import QtQuick
import QtQuick.Controls
import Kelvane

// The folders from the root down to the one shown, each a capsule that goes back to it; a
// chevron between them. Scrolls sideways without indicators.
Flickable {
    id: bar

    required property DiskMapTabPresenter tab

    objectName: "diskMapBreadcrumbBar"
    implicitHeight: crumbs.implicitHeight
    contentWidth: crumbs.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: crumbs
        spacing: 8

        Repeater {
            model: bar.tab.breadcrumbs

            Row {
                id: crumb
                required property int index
                required property string name
                required property bool isLast

                spacing: 8

                AbstractButton {
                    objectName: "crumb_" + crumb.index
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 6
                    bottomPadding: 6
                    text: crumb.name
                    Accessible.role: Accessible.Button
                    Accessible.name: crumb.name
                    onClicked: bar.tab.navigateBreadcrumb(crumb.index)
                    KLFocusFrame {
                        cornerRadius: height / 2
                        outset: 0
                    }

                    contentItem: Text {
                        text: crumb.name
                        font: Theme.captionSemiboldFont
                        color: Theme.primaryLabel
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: crumb.isLast ? Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.22)
                                            : Qt.rgba(1, 1, 1, 0.24)
                        border.width: 1
                        border.color: crumb.isLast ? Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.70)
                                                   : Qt.rgba(1, 1, 1, 0.25)
                    }
                }

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !crumb.isLast
                    symbol: bar.tab.breadcrumbSeparatorSymbol
                    color: Theme.secondaryLabel
                    size: 12
                }
            }
        }
    }
}
