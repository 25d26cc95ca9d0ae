import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Largest visible items": a sideways-scrolling row of 220-wide cards (name, path, size).
ColumnLayout {
    id: strip

    required property OverviewResultPresenter result

    objectName: "overviewLargestItems"
    spacing: 8

    Text {
        objectName: "largestItemsTitle"
        Layout.fillWidth: true
        text: strip.result.largestItemsTitle
        font: Theme.subheadlineSemiboldFont
        color: Theme.primaryLabel
    }
    Flickable {
        objectName: "largestItemsScroller"
        Layout.fillWidth: true
        implicitHeight: cards.implicitHeight + (scrollBar.visible ? scrollBar.height + 4 : 0)
        contentWidth: cards.implicitWidth
        contentHeight: cards.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            id: scrollBar
            policy: ScrollBar.AsNeeded
        }

        Row {
            id: cards
            spacing: 10

            Repeater {
                model: strip.result.largestItems
                delegate: Control {
                    required property string nodeID
                    required property string name
                    required property string path
                    required property string sizeText

                    objectName: "largestItem_" + nodeID
                    width: 220
                    padding: 12

                    contentItem: ColumnLayout {
                        spacing: 6

                        Text {
                            Layout.fillWidth: true
                            text: name
                            textFormat: Text.PlainText
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            Layout.fillWidth: true
                            text: path
                            textFormat: Text.PlainText
                            font: Theme.caption2Font
                            color: Theme.secondaryLabel
                            wrapMode: Text.WrapAnywhere
                            elide: Text.ElideRight
                            maximumLineCount: 2
                        }
                        Text {
                            Layout.fillWidth: true
                            text: sizeText
                            font: Theme.captionSemiboldFont
                            color: Theme.primaryLabel
                        }
                    }
                    background: Rectangle {
                        radius: 12
                        color: strip.result.largestItemFillColor
                    }
                }
            }
        }
    }
}
