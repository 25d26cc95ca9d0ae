import QtQuick
import QtQuick.Controls
import Kelvane

// The selected copies: the three steps, the figures, Preview Removal and Move selected to
// Trash, and the last preview's or removal's status.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicateReviewFileSelectionPresenter presenter

    signal moveToTrashRequested()

    objectName: "duplicateReviewFileSelectionSection"
    title: frame.texts.selectionTitle
    subtitle: frame.texts.selectionSubtitle

    Grid {
        id: steps
        width: section.availableWidth
        columns: width >= 720 ? 3 : 1
        spacing: 10

        Repeater {
            model: section.presenter.steps

            Rectangle {
                id: stepCard
                required property var model
                objectName: "workflowStep_" + model.id
                width: (steps.width - (steps.columns - 1) * steps.spacing) / steps.columns
                implicitHeight: stepColumn.implicitHeight + 20
                radius: 8
                color: Qt.rgba(model.tint.r, model.tint.g, model.tint.b, 0.08)
                border.width: 1
                border.color: Qt.rgba(model.tint.r, model.tint.g, model.tint.b, 0.16)
                Accessible.role: Accessible.StaticText
                Accessible.name: model.title + ": " + model.detail

                Row {
                    x: 10
                    y: 10
                    spacing: 8

                    SymbolIcon {
                        width: 22
                        symbol: stepCard.model.symbol
                        size: 16
                        color: stepCard.model.tint
                    }
                    Column {
                        id: stepColumn
                        width: stepCard.width - 50
                        spacing: 3

                        Text {
                            width: parent.width
                            text: stepCard.model.title
                            font: Theme.captionSemiboldFont
                            color: Theme.primaryLabel
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "stepMessage"
                            width: parent.width
                            text: stepCard.model.detail
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
    Flow {
        width: section.availableWidth
        spacing: 10

        Repeater {
            model: section.presenter.metrics

            KLMetricCard {
                required property var model
                width: Math.max(146, (section.availableWidth - 40) / 5)
                title: model.title
                value: model.detail
                tint: model.tint
            }
        }
    }
    Text {
        objectName: "selectionStatus"
        width: section.availableWidth
        visible: text !== ""
        text: section.presenter.selectionStatus
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Column {
        objectName: "selectionSavingsCaption"
        width: section.availableWidth
        spacing: 5

        Row {
            width: parent.width
            spacing: 6

            SymbolIcon {
                symbol: "externaldrive.badge.questionmark"
                size: 12
                color: Theme.secondaryLabel
            }
            Text {
                objectName: "selectionSavingsCaveat"
                width: parent.width - 18
                text: section.presenter.savingsCaveat
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "selectionPerVolumeSavings"
            width: parent.width
            visible: text !== ""
            text: section.presenter.perVolumeSavings
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    DuplicateReviewSelectionActions {
        width: section.availableWidth
        presenter: section.presenter
        previewText: section.frame.texts.previewRemoval
        moveText: section.frame.texts.moveSelected
        previewObjectName: "previewRemovalButton"
        moveObjectName: "moveSelectedButton"
        onMoveRequested: section.moveToTrashRequested()
    }
    DuplicateReviewApplyStatusPanel {
        width: section.availableWidth
        visible: section.presenter.showsStatusPanel
        status: section.presenter.applyStatus
        rows: section.presenter.statusRows
    }
}
