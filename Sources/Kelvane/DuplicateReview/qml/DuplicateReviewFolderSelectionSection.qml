import QtQuick
import QtQuick.Controls
import Kelvane

// The selected folders: the figures, the selection's status line, the risk caveat, Preview
// Removal and Move selected folders to Trash, and the last folder preview's or removal's status.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicateReviewFolderSelectionPresenter presenter

    signal moveToTrashRequested()

    objectName: "duplicateReviewFolderSelectionSection"
    title: frame.texts.selectionTitle
    subtitle: frame.texts.folderSelectionSubtitle

    Flow {
        width: section.availableWidth
        spacing: 10

        Repeater {
            model: section.presenter.metrics

            KLMetricCard {
                required property var model
                objectName: "folderSelectionMetric_" + model.id
                width: Math.max(146, (section.availableWidth - 40) / 5)
                title: model.title
                value: model.detail
                tint: model.tint
            }
        }
    }
    Text {
        objectName: "folderSelectionStatus"
        width: section.availableWidth
        visible: text !== ""
        text: section.presenter.selectionStatus
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Row {
        width: section.availableWidth
        spacing: 6

        SymbolIcon {
            symbol: "exclamationmark.triangle"
            size: 12
            color: Theme.secondaryLabel
        }
        Text {
            objectName: "folderSelectionCaveat"
            width: parent.width - 18
            text: section.presenter.caveat
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    KLFitsHorizontally {
        id: actions
        width: section.availableWidth
        spacing: actions.inRow ? 10 : 8

        KLButton {
            objectName: "folderPreviewRemovalButton"
            text: section.frame.texts.previewRemoval
            enabled: section.presenter.isPreviewEnabled
            onClicked: section.presenter.previewRemoval()
        }
        KLButton {
            objectName: "moveSelectedFoldersButton"
            prominent: true
            tint: Theme.orange
            text: section.frame.texts.moveSelectedFolders
            enabled: section.presenter.isMoveEnabled
            onClicked: section.moveToTrashRequested()
        }
        BusyIndicator {
            implicitWidth: 20
            implicitHeight: 20
            running: visible
            visible: section.presenter.showsSpinner
            // Only the row shows it; its width counts in both arrangements, so hiding it never
            // changes which one fits.
            opacity: actions.inRow ? 1 : 0
        }
    }
    DuplicateReviewApplyStatusPanel {
        width: section.availableWidth
        visible: section.presenter.showsStatusPanel
        status: section.presenter.applyStatus
        rows: section.presenter.statusRows
    }
}
