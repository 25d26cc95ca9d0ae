import QtQuick
import QtQuick.Layouts
import Kelvane

// One scan source as a card: its symbol, title with an optional badge, subtitle and path, and a
// check mark while selected. It has no action: the caller wraps it in a plain button.
Item {
    id: card

    property string title
    property string subtitle
    property string pathHint
    property string systemImage
    property color tint
    property bool isSelected: false
    // Empty shows no badge.
    property string badge
    // "primary" or "secondary".
    property string emphasis: "primary"
    // Alone in its row: as tall as its content, with no minimum to match a neighbour.
    property bool standsAlone: false
    property bool dark: Theme.isDark

    implicitWidth: 320
    implicitHeight: Math.max(presenter.minimumContentHeight, content.implicitHeight)
                    + 2 * presenter.padding
    Accessible.role: Accessible.StaticText
    Accessible.name: title
    Accessible.description: subtitle

    HomeFirstRunScanSourceCardPresenter {
        id: presenter
        tint: card.tint
        isSelected: card.isSelected
        emphasis: card.emphasis
        standsAlone: card.standsAlone
        dark: card.dark
        cardWidth: card.width
        titleImplicitWidth: titleText.implicitWidth
        badgeImplicitWidth: card.badge.length > 0 ? besideBadge.implicitWidth : 0
    }

    SoftShadow {
        objectName: "sourceCardShadow"
        cornerRadius: presenter.cornerRadius
        radius: presenter.shadowRadius
        offsetY: presenter.shadowOffsetY
        color: presenter.shadowColor
    }

    HomeFirstRunScanSourceCardSurface {
        objectName: "sourceCardSurface"
        anchors.fill: parent
        gradientStartColor: presenter.gradientStartColor
        gradientEndColor: presenter.gradientEndColor
        outlineColor: presenter.outlineColor
        cornerRadius: presenter.cornerRadius
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: presenter.padding
        spacing: presenter.contentSpacing

        SymbolIcon {
            objectName: "sourceCardSymbol"
            Layout.alignment: Qt.AlignTop
            symbol: card.systemImage
            color: card.tint
            size: presenter.symbolSize
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: presenter.titleBadgeSpacing

                Text {
                    id: titleText
                    objectName: "sourceCardTitle"
                    Layout.fillWidth: !besideBadge.visible
                    // Rounded up: the layout gives whole pixels, and a width a fraction short of
                    // the text's own would cut its last letters.
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    // One line as tall as the title font's own, whichever font draws the glyphs:
                    // a fallback font (CJK) would make the line taller than the card allows.
                    lineHeightMode: Text.FixedHeight
                    lineHeight: titleMetrics.height
                    text: card.title
                    font: presenter.titleFont
                    color: presenter.titleColor
                    elide: Text.ElideRight
                    Accessible.ignored: true

                    FontMetrics {
                        id: titleMetrics
                        font: presenter.titleFont
                    }
                }
                // Beside the title where both fit the card, else under it.
                SourceBadge {
                    id: besideBadge
                    objectName: "sourceCardBadge"
                    text: card.badge
                    font: presenter.badgeFont
                    textColor: card.tint
                    color: presenter.badgeFillColor
                    visible: card.badge.length > 0 && !presenter.badgeBelowTitle
                }
            }
            SourceBadge {
                objectName: "sourceCardBadgeBelowTitle"
                text: card.badge
                font: presenter.badgeFont
                textColor: card.tint
                color: presenter.badgeFillColor
                visible: card.badge.length > 0 && presenter.badgeBelowTitle
            }
            Text {
                objectName: "sourceCardSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                font: presenter.subtitleFont
                color: presenter.subtitleColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.ignored: true
            }
            Text {
                objectName: "sourceCardPathHint"
                Layout.fillWidth: true
                text: card.pathHint
                font: presenter.pathHintFont
                color: presenter.pathHintColor
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Item {
                Layout.fillHeight: true
            }
        }

        SymbolIcon {
            objectName: "sourceCardCheckmark"
            Layout.alignment: Qt.AlignTop
            visible: presenter.showsCheckmark
            symbol: "checkmark.circle.fill"
            color: card.tint
            size: presenter.checkmarkSize
        }
    }

    // The badge's capsule, in one place for both of its places.
    component SourceBadge: Rectangle {
        property alias text: badgeLabel.text
        property alias font: badgeLabel.font
        property alias textColor: badgeLabel.color

        implicitWidth: badgeLabel.implicitWidth + 12
        implicitHeight: badgeLabel.implicitHeight + 4
        radius: height / 2

        Text {
            id: badgeLabel
            anchors.centerIn: parent
            Accessible.ignored: true
        }
    }
}
