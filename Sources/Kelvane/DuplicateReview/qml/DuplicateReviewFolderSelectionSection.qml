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
    DuplicateReviewSelectionActions {
        width: section.availableWidth
        presenter: section.presenter
        previewText: section.frame.texts.previewRemoval
        moveText: section.frame.texts.moveSelectedFolders
        previewObjectName: "folderPreviewRemovalButton"
        moveObjectName: "moveSelectedFoldersButton"
        onMoveRequested: section.moveToTrashRequested()
    }
    DuplicateReviewApplyStatusPanel {
        width: section.availableWidth
        visible: section.presenter.showsStatusPanel
        status: section.presenter.applyStatus
        rows: section.presenter.statusRows
    }
}
