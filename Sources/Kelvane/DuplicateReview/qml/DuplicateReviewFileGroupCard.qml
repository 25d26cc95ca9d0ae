import QtQuick
import Kelvane

// The card of one exact-file group: name and metrics, workflow line with the Auto-select and
// Status menus, chips, the selection strip with its explanation and savings caveat, the
// verification and recommendation panel, and the member rows with the note for those it leaves
// out.
Rectangle {
    id: groupCard

    required property DuplicateReviewWorkspacePresenter frame
    required property DuplicatesSlice duplicates
    required property ScanSlice scan
    required property Localizer localization
    required property string groupID

    objectName: "fileGroupCard_" + groupID
    implicitHeight: column.implicitHeight + 28
    radius: 8
    color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b, 0.16)

    DuplicateReviewFileGroupCardPresenter {
        id: presenter
        duplicates: groupCard.duplicates
        scan: groupCard.scan
        localization: groupCard.localization
        dark: Theme.isDark
        groupID: groupCard.groupID
    }

    Column {
        id: column
        x: 14
        y: 14
        width: groupCard.width - 28
        spacing: 12

        Column {
            width: parent.width
            spacing: 8

            Text {
                objectName: "groupName"
                width: parent.width
                text: presenter.name
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideMiddle
            }
            Row {
                id: wideMetrics
                objectName: "groupMetricsWide"
                visible: implicitWidth <= column.width
                spacing: 12

                Repeater {
                    model: presenter.wideMetrics

                    DuplicateReviewMetricCell {
                        required property var model
                        objectName: "metric_" + model.id
                        label: model.title
                        value: model.detail
                    }
                }
            }
            Column {
                objectName: "groupMetricsCompact"
                visible: !wideMetrics.visible
                spacing: 5

                Repeater {
                    model: presenter.compactMetrics

                    DuplicateReviewMetricCell {
                        required property var model
                        label: model.title
                        value: model.detail
                    }
                }
            }
        }
        Rectangle {
            id: workflowBox
            width: parent.width
            implicitHeight: workflowLayout.implicitHeight + 16
            radius: 8
            color: Qt.rgba(presenter.workflowTint.r, presenter.workflowTint.g,
                           presenter.workflowTint.b, 0.07)
            border.width: 1
            border.color: Qt.rgba(presenter.workflowTint.r, presenter.workflowTint.g,
                                  presenter.workflowTint.b, 0.16)

            // The menus sit beside the line while the line keeps some room, else below it.
            readonly property bool menusBeside: width - 20 - menus.implicitWidth - 12 >= 220

            Item {
                id: workflowLayout
                x: 10
                y: 8
                width: parent.width - 20
                implicitHeight: workflowBox.menusBeside
                                ? Math.max(workflow.implicitHeight, menus.implicitHeight)
                                : workflow.implicitHeight + 8 + menus.implicitHeight

                Text {
                    id: workflow
                    objectName: "groupWorkflow"
                    width: workflowBox.menusBeside ? parent.width - menus.implicitWidth - 12
                                                   : parent.width
                    anchors.verticalCenter: workflowBox.menusBeside ? parent.verticalCenter
                                                                    : undefined
                    text: presenter.workflowText
                    font: Theme.captionSemiboldFont
                    color: presenter.workflowTint
                    wrapMode: Text.Wrap
                    maximumLineCount: workflowBox.menusBeside ? 2 : 1000
                    elide: Text.ElideRight
                }
                Row {
                    id: menus
                    x: workflowBox.menusBeside ? parent.width - implicitWidth : 0
                    y: workflowBox.menusBeside ? (parent.height - implicitHeight) / 2
                                               : workflow.implicitHeight + 8
                    spacing: 8

                    DuplicateReviewMenuButton {
                        objectName: "autoSelectMenuButton"
                        text: presenter.presetMenuTitle
                        symbol: "slider.horizontal.3"
                        entries: presenter.presetMenu
                        enabled: presenter.isAutoSelectEnabled
                        onTriggered: id => presenter.choosePreset(id)
                    }
                    DuplicateReviewMenuButton {
                        objectName: "queueMenuButton"
                        text: presenter.queueMenuTitle
                        symbol: "ellipsis.circle"
                        entries: presenter.queueMenu
                        onTriggered: id => presenter.performQueueAction(id)
                    }
                }
            }
        }
        Flow {
            width: parent.width
            spacing: 6

            Repeater {
                model: presenter.headerChips

                DuplicateReviewChip {
                    required property var model
                    objectName: "headerChip_" + model.id
                    text: model.title
                    symbol: model.symbol
                    tint: model.tint
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.separator
            opacity: 0.55
        }
        Column {
            width: parent.width
            spacing: 8

            Flow {
                objectName: "selectionStrip"
                width: parent.width
                spacing: 12

                Row {
                    height: Math.max(implicitHeight, stripCells.implicitHeight)
                    spacing: 4

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "checklist"
                        size: 12
                        color: Theme.secondaryLabel
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: presenter.stripTitle
                        font: Theme.captionSemiboldFont
                        color: Theme.secondaryLabel
                    }
                }
                Row {
                    id: stripCells
                    spacing: 12

                    Repeater {
                        model: presenter.strip

                        DuplicateReviewMetricCell {
                            required property var model
                            objectName: "strip_" + model.id
                            label: model.title
                            value: model.detail
                        }
                    }
                }
            }
            Text {
                objectName: "selectionExplanation"
                width: parent.width
                text: presenter.selectionExplanation
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "groupSavingsCaveat"
                width: parent.width
                text: presenter.savingsCaveat
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        DuplicateReviewGroupDetailsPanel {
            width: parent.width
            presenter: presenter
            localization: groupCard.localization
        }
        Column {
            width: parent.width

            Repeater {
                model: presenter.members

                DuplicateReviewFileMemberRow {
                    width: column.width
                    card: presenter
                    frame: groupCard.frame
                }
            }
            Text {
                objectName: "hiddenMembersNote"
                width: parent.width
                topPadding: 8
                visible: presenter.showsHiddenNote
                text: presenter.hiddenNoteText
                font: Theme.captionFont
                color: presenter.hiddenNoteTint
                wrapMode: Text.Wrap
            }
        }
    }
}
