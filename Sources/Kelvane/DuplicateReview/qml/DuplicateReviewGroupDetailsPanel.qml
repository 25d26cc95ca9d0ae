import QtQuick
import Kelvane

// "Verification and recommendation" of a file group card, closed at first: the proof, then
// which copy Smart Review would keep and why. It selects and changes nothing.
Rectangle {
    id: panel

    required property DuplicateReviewFileGroupCardPresenter presenter
    required property Localizer localization

    objectName: "groupDetailsPanel"
    implicitHeight: disclosure.implicitHeight + 16
    radius: 8
    color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.06)

    KLDisclosure {
        id: disclosure
        objectName: "groupDetailsDisclosure"
        localization: panel.localization
        x: 10
        y: 8
        width: panel.width - 20
        title: panel.presenter.detailsTitle
        font: Theme.captionSemiboldFont

        Column {
            objectName: "groupDetailsContent"
            width: disclosure.width
            topPadding: 8
            spacing: 10

            Column {
                width: parent.width
                spacing: 5

                Text {
                    text: panel.presenter.proofTitle
                    font: Theme.captionSemiboldFont
                    color: Theme.secondaryLabel
                }
                Text {
                    objectName: "proofLabel"
                    width: parent.width
                    text: panel.presenter.proofLabel
                    font: Theme.captionFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "proofSentence"
                    width: parent.width
                    text: panel.presenter.proofSentence
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.separator
                opacity: 0.45
            }
            Column {
                width: parent.width
                spacing: 7

                Row {
                    spacing: 8

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.presenter.recommendationTitle
                        font: Theme.captionSemiboldFont
                        color: Theme.secondaryLabel
                    }
                    DuplicateReviewChip {
                        objectName: "riskBadge"
                        text: panel.presenter.riskBadgeTitle
                        symbol: panel.presenter.riskBadgeSymbol
                        tint: panel.presenter.riskBadgeTint
                    }
                }
                Text {
                    objectName: "keeperText"
                    width: parent.width
                    text: panel.presenter.keeperText
                    font: Theme.captionSemiboldFont
                    color: Theme.primaryLabel
                    elide: Text.ElideMiddle
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: panel.presenter.recommendationReason
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "advisory"
                    width: parent.width
                    text: panel.presenter.advisory
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "skippedReasons"
                    width: parent.width
                    visible: text !== ""
                    text: panel.presenter.skippedReasons
                    font.family: "monospace"
                    font.pixelSize: Theme.caption2Font.pixelSize
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
