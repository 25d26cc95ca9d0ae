import QtQuick
import QtQuick.Layouts
import Kelvane

// How much of the system volume is free: the free space of the capacity, the free share and a
// bar tinted by the tone, used space pale on the left, free space full on the right.
PanelSurface {
    id: card

    // The lookup of the texts: the view model's `localization`.
    required property Localizer localization
    property double totalBytes: 0
    property double freeBytes: 0
    property double freeRatio: 0
    // A SystemDiskSpaceStatus tone case name; an unknown one is an error in the log.
    property string tone: "normal"

    cornerRadius: Theme.heroCornerRadius
    visualState: "focused"
    padding: 16

    SystemDiskSpaceHeroCardPresenter {
        id: presenter
        dark: Theme.isDark
        localization: card.localization
        totalBytes: card.totalBytes
        freeBytes: card.freeBytes
        freeRatio: card.freeRatio
        tone: card.tone
        barWidth: bar.width
    }

    contentItem: ColumnLayout {
        spacing: 8

        // The texts wrap inside the card: at a large text scale the headline is wider than a
        // narrow window's card, and neither it nor the bar may reach past the card's edge.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "heroHeadline"
                Layout.fillWidth: true
                text: presenter.headline
                font: Theme.heroHeadlineFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "heroPercentage"
                Layout.fillWidth: true
                text: presenter.percentageText
                font: Theme.subheadlineFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Item {
            id: bar
            objectName: "heroBar"
            Layout.fillWidth: true
            implicitHeight: 8

            Rectangle {
                objectName: "heroTrack"
                width: bar.width
                height: bar.height
                radius: 4
                color: presenter.trackColor
            }
            Rectangle {
                objectName: "heroUsed"
                width: presenter.usedWidth
                height: bar.height
                radius: 4
                color: presenter.usedColor
            }
            Rectangle {
                objectName: "heroFree"
                x: presenter.freeOffset
                width: presenter.freeWidth
                height: bar.height
                radius: 4
                color: presenter.toneColor
            }
        }
    }
}
