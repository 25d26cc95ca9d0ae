import QtQuick
import Kelvane

// The active mode's scan: figures, stage timeline and root while a snapshot exists, the
// failure callout after a failed scan, else the ready note.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicateReviewProgressPresenter presenter

    objectName: "duplicateReviewProgressSection"
    title: frame.texts.progressTitle
    subtitle: presenter.subtitle
    sectionSpacing: 14

    Flow {
        objectName: "progressMetrics"
        width: section.availableWidth
        visible: section.presenter.content === "snapshot"
        spacing: 10

        Repeater {
            model: section.presenter.metrics

            KLMetricCard {
                required property var model
                width: Math.max(126, (section.availableWidth - 40) / 5)
                title: model.title
                value: model.detail
                tint: model.tint
            }
        }
    }
    Column {
        objectName: "stageTimeline"
        width: section.availableWidth
        visible: section.presenter.content === "snapshot"
        spacing: 10

        Repeater {
            model: section.presenter.stages

            Row {
                id: stageRow
                required property var model
                objectName: "stageRow_" + model.id
                width: parent.width
                spacing: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: model.title + ", " + model.status

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    symbol: stageRow.model.symbol
                    size: 16
                    color: stageRow.model.tint
                }
                Column {
                    width: stageRow.width - 36
                    spacing: 5

                    Item {
                        width: parent.width
                        implicitHeight: stageTitle.implicitHeight

                        Text {
                            id: stageTitle
                            width: parent.width - statusWord.implicitWidth - 8
                            text: stageRow.model.title
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                            elide: Text.ElideRight
                        }
                        Text {
                            id: statusWord
                            objectName: "stageStatus"
                            anchors.right: parent.right
                            text: stageRow.model.status
                            font: Theme.captionSemiboldFont
                            color: Theme.secondaryLabel
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 4
                        radius: 2
                        color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g,
                                       Theme.secondaryLabel.b, 0.2)

                        Rectangle {
                            width: parent.width * stageRow.model.fraction
                            height: parent.height
                            radius: 2
                            color: stageRow.model.tint
                        }
                    }
                    Text {
                        objectName: "stageDetail"
                        width: parent.width
                        text: stageRow.model.detail
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
    Rectangle {
        width: section.availableWidth
        visible: section.presenter.content === "snapshot"
        implicitHeight: rootColumn.implicitHeight + 20
        radius: 8
        color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.08)

        Column {
            id: rootColumn
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 4

            Text {
                text: section.presenter.rootName
                font: Theme.captionSemiboldFont
                color: Theme.primaryLabel
            }
            Text {
                objectName: "scanRootPath"
                width: parent.width
                text: section.presenter.rootPath
                font: Theme.captionFont
                color: Theme.secondaryLabel
                elide: Text.ElideMiddle
            }
        }
    }
    DuplicateReviewFailureCallout {
        width: section.availableWidth
        visible: section.presenter.content === "failure"
        title: section.presenter.failureTitle
        message: section.presenter.failureMessage
        recovery: section.presenter.failureRecovery
    }
    Rectangle {
        objectName: "readyNote"
        width: section.availableWidth
        visible: section.presenter.content === "ready"
        implicitHeight: readyText.implicitHeight + 36
        radius: 8
        color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.08)

        Text {
            id: readyText
            x: 18
            y: 18
            width: parent.width - 36
            text: section.presenter.readyText
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}
