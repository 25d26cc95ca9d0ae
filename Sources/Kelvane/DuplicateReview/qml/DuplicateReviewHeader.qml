import QtQuick
import QtQuick.Controls
import Kelvane

// The screen's title, subtitle and badges, side by side while they fit, else stacked; then the
// mode selector, beside its label while they fit, else below it.
Column {
    id: header

    required property DuplicateReviewWorkspacePresenter presenter

    spacing: 18

    KLFitsHorizontally {
        width: header.width
        spacing: 16

        // As wide as its longest line, so that the badges go below once the whole subtitle no
        // longer fits beside them; the subtitle then wraps to the header's width.
        Item {
            implicitWidth: Math.max(titleText.implicitWidth, subtitleText.implicitWidth)
            implicitHeight: titleColumn.implicitHeight

            Column {
                id: titleColumn
                width: parent.width
                spacing: 8

                Text {
                    id: titleText
                    objectName: "workspaceTitle"
                    width: parent.width
                    text: header.presenter.texts.title
                    font: Theme.workspaceTitleFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    id: subtitleText
                    objectName: "duplicateReviewSubtitle"
                    width: parent.width
                    text: header.presenter.texts.subtitle
                    font: Theme.calloutFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
        Row {
            id: badges
            spacing: 8

            Repeater {
                model: header.presenter.badges

                DuplicateReviewChip {
                    required property var model
                    text: model.title
                    symbol: model.symbol
                    tint: model.tint
                }
            }
        }
    }

    KLFitsHorizontally {
        width: header.width
        spacing: 10

        Text {
            text: header.presenter.texts.modeLabel
            font: Theme.captionFont
            color: Theme.primaryLabel
        }
        KLSegmentedPicker {
            objectName: "duplicateReviewModePicker"
            width: Math.min(360, implicitWidth)
            enabled: header.presenter.isModeSelectorEnabled
            selectedIndex: header.presenter.mode
            Accessible.name: header.presenter.texts.modeLabel

            Repeater {
                model: header.presenter.modeSegments

                KLSegmentButton {
                    required property string title
                    required property int index
                    objectName: "modeSegment" + index
                    text: title
                    width: implicitWidth + 24
                    onClicked: {
                        header.presenter.selectMode(index);
                        TabBar.tabBar.currentIndex = Qt.binding(() => header.presenter.mode);
                    }
                }
            }
        }
    }
}
