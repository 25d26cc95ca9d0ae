import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// One review item of the guided apply sheet: its selection mark, its title with the kind badge
// and size, its summary, path and detail lines, and Show in Files where the list offers it. The
// card is tinted while the item is selected.
Rectangle {
    id: reviewRow

    required property DevCleanupGuidedApplySheetPresenter presenter
    // The list model's row: the roles of DevCleanupGuidedReviewRowListModel.
    required property var row
    required property int index
    property bool showsOpen: true
    readonly property alias checkButton: checkButton

    objectName: "guidedReviewRow_" + index
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: row.selected ? Qt.rgba(row.tint.r, row.tint.g, row.tint.b, 0.1)
                        : Qt.rgba(1, 1, 1, Theme.isDark ? 0.04 : 0.28)
    border.width: 1
    border.color: row.selected ? Qt.rgba(row.tint.r, row.tint.g, row.tint.b, 0.32)
                               : (Theme.isDark ? Theme.separator : Qt.rgba(1, 1, 1, 0.22))

    RowLayout {
        id: content
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        AbstractButton {
            id: checkButton
            objectName: "guidedReviewCheck"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 24
            implicitHeight: 24
            enabled: !reviewRow.presenter.isBusy
            focusPolicy: Qt.StrongFocus
            checkable: false
            Accessible.role: Accessible.CheckBox
            Accessible.name: reviewRow.row.title
            // The button's own state, which it hands to a screen reader whenever one starts
            // listening (over Accessible.checked); not checkable, so a click never flips it.
            checked: reviewRow.row.selected
            onClicked: reviewRow.presenter.toggleReviewRow(reviewRow.index)

            contentItem: SymbolIcon {
                symbol: reviewRow.row.selected ? "checkmark.circle.fill" : "circle"
                size: 20
                color: reviewRow.row.selected ? reviewRow.row.tint : Theme.secondaryLabel
                opacity: checkButton.enabled ? 1 : 0.5
            }
            background: Item {}

            KLFocusFrame {
                target: checkButton
                cornerRadius: 12
                visible: checkButton.activeFocus
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    objectName: "guidedReviewTitle"
                    Layout.fillWidth: true
                    text: reviewRow.row.title
                    font: Theme.subheadlineSemiboldFont
                    color: Theme.primaryLabel
                    elide: Text.ElideMiddle
                }
                KLPill {
                    objectName: "guidedReviewKind"
                    visible: reviewRow.row.kindLabel.length > 0
                    text: reviewRow.row.kindLabel
                    textColor: reviewRow.row.kindTint
                    fillColor: Qt.rgba(reviewRow.row.kindTint.r, reviewRow.row.kindTint.g,
                                       reviewRow.row.kindTint.b, 0.16)
                }
                KLPill {
                    objectName: "guidedReviewSafeBadge"
                    visible: reviewRow.row.badgeText.length > 0
                    text: reviewRow.row.badgeText
                    textColor: Theme.green
                    fillColor: Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.16)
                }
                Text {
                    objectName: "guidedReviewSize"
                    text: reviewRow.row.sizeText
                    font: Theme.subheadlineSemiboldFont
                    color: Theme.primaryLabel
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: reviewRow.row.summary
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
            Text {
                objectName: "guidedReviewPath"
                Layout.fillWidth: true
                text: reviewRow.row.pathText
                font.family: "monospace"
                font.pixelSize: Theme.captionFont.pixelSize
                color: Theme.secondaryLabel
                elide: Text.ElideMiddle
            }
            Text {
                objectName: "guidedReviewDetail"
                Layout.fillWidth: true
                visible: text.length > 0
                text: reviewRow.row.detailLine
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
        KLButton {
            objectName: "guidedReviewOpen"
            Layout.alignment: Qt.AlignTop
            visible: reviewRow.showsOpen
            text: reviewRow.presenter.openTitle
            onClicked: reviewRow.presenter.openReviewRow(reviewRow.index)
        }
    }
}
