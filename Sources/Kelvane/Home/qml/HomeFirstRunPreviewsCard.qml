import QtQuick
import QtQuick.Layouts
import Kelvane

// "What you get after the first scan": the five workspaces a first scan unlocks, two to a row,
// and a footnote.
PanelSurface {
    id: card

    required property HomeFirstRunPresenter presenter

    objectName: "firstRunPreviewsCard"
    cornerRadius: 20
    padding: 20

    contentItem: ColumnLayout {
        spacing: 14

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: card.presenter.previewsTitle
            message: card.presenter.previewsSubtitle
        }
        GridLayout {
            objectName: "previewGrid"
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 10
            columnSpacing: 10

            Repeater {
                model: card.presenter.previews

                HomeFirstRunPreviewCard {
                    required property var model
                    objectName: "previewCard_" + model.id
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumWidth: 10
                    Layout.alignment: Qt.AlignTop
                    title: model.title
                    subtitle: model.subtitle
                    systemImage: model.systemImage
                    tint: model.tint
                    badge: model.badge
                }
            }
        }
        Text {
            objectName: "previewsFootnote"
            Layout.fillWidth: true
            text: card.presenter.previewsFootnote
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}
