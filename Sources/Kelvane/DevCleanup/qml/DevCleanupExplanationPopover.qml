import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Why a profile can be cleaned: its summary, the five sections of its explanation and its
// guidance note, for the profile whose popover the presenter holds open.
Popup {
    id: popover

    required property DevCleanupWorkspacePresenter presenter

    objectName: "devCleanupExplanationPopover"
    width: 360
    height: 380
    padding: 0
    margins: 8
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: popover
    }

    background: Rectangle {
        radius: 10
        color: Theme.controlBackground
        border.width: 1
        border.color: Theme.separator
    }

    contentItem: ScrollView {
        id: scroll
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth - 32
            x: 16
            y: 16
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "devCleanupPopoverTitle"
                        Layout.fillWidth: true
                        text: popover.presenter.popoverTitle
                        font: Theme.sectionHeadlineFont
                        color: Theme.primaryLabel
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        text: popover.presenter.popoverSummary
                        font: Theme.subheadlineFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
                DevCleanupTag {
                    Layout.alignment: Qt.AlignTop
                    title: popover.presenter.popoverBadgeTitle
                    tint: popover.presenter.popoverTint
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separator
            }
            Repeater {
                model: popover.presenter.popoverHeadings
                delegate: ColumnLayout {
                    required property string modelData
                    required property int index

                    Layout.fillWidth: true
                    spacing: 4

                    Text {
                        Layout.fillWidth: true
                        text: modelData
                        font: Theme.subheadlineSemiboldFont
                        color: Theme.primaryLabel
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        text: popover.presenter.popoverBodies[index] ?? ""
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
            KLInlineExplanationCard {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                visible: popover.presenter.popoverNote !== ""
                systemImage: "lightbulb.fill"
                title: popover.presenter.popoverNoteTitle
                message: popover.presenter.popoverNote
                tint: popover.presenter.popoverTint
            }
        }
    }
}
