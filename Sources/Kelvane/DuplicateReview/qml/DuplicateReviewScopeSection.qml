import QtQuick
import QtQuick.Controls
import Kelvane

// The scope chips, with the volume picker for External Volumes and the chosen folder for
// Custom Folder.
DuplicateReviewSectionPanel {
    id: section

    required property DuplicateReviewWorkspacePresenter presenter

    objectName: "duplicateReviewScopeSection"
    title: presenter.texts.scopeTitle
    subtitle: presenter.texts.scopeSubtitle

    Grid {
        id: chips
        width: section.availableWidth
        columns: Math.max(1, Math.floor((width + spacing) / (180 + spacing)))
        spacing: 12

        // Every chip as tall as the tallest one's text needs, so rows line up and no detail is
        // cut short in a longer language. Measured again whenever a chip comes, goes or grows:
        // a view built ahead in pieces gets its chips after the count is known.
        property real chipHeight: 86

        function measureChips() {
            let tallest = 86;
            for (let index = 0; index < chipRepeater.count; ++index) {
                const chip = chipRepeater.itemAt(index);
                if (chip !== null)
                    tallest = Math.max(tallest, chip.contentHeight);
            }
            chipHeight = tallest;
        }

        Repeater {
            id: chipRepeater
            model: section.presenter.scopeChips
            onItemAdded: Qt.callLater(chips.measureChips)
            onItemRemoved: Qt.callLater(chips.measureChips)

            AbstractButton {
                id: chip
                required property var model
                required property int index
                readonly property bool selected: section.presenter.scope === index
                readonly property real contentHeight: chipRow.implicitHeight + 8
                onContentHeightChanged: Qt.callLater(chips.measureChips)

                objectName: "scopeChip_" + model.id
                width: (chips.width - (chips.columns - 1) * chips.spacing) / chips.columns
                height: chips.chipHeight
                enabled: !section.presenter.isActiveScanRunning
                checkable: false
                Accessible.role: Accessible.RadioButton
                Accessible.name: model.title
                // The button's own state, which it hands to a screen reader whenever one starts
                // listening (over Accessible.checked); not checkable, so a click never flips it.
                checked: selected
                onClicked: section.presenter.selectScope(index)

                background: Rectangle {
                    radius: 8
                    color: Qt.rgba(chip.model.tint.r, chip.model.tint.g, chip.model.tint.b,
                                   chip.selected ? 0.13 : 0.08)
                    border.width: 1
                    border.color: Qt.rgba(chip.model.tint.r, chip.model.tint.g, chip.model.tint.b,
                                          chip.selected ? 0.45 : 0.12)
                    opacity: chip.enabled ? 1 : 0.5
                }
                contentItem: Row {
                    id: chipRow
                    padding: 12
                    spacing: 12

                    SymbolIcon {
                        symbol: chip.model.symbol
                        size: 18
                        width: 26
                        color: chip.model.tint
                    }
                    Column {
                        width: chip.width - 26 - 12 - 24
                        spacing: 5

                        Text {
                            width: parent.width
                            text: chip.model.title
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.round(font.pixelSize * 0.82)
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "scopeChipDetail"
                            width: parent.width
                            text: chip.model.detail
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                }

                KLFocusFrame {
                    cornerRadius: 8
                }
            }
        }
    }

    Column {
        width: section.availableWidth
        visible: section.presenter.showsExternalVolumePanel
        spacing: 10

        Row {
            spacing: 10

            KLPopUpPicker {
                objectName: "externalVolumePicker"
                label: section.presenter.texts.volumePicker
                model: section.presenter.volumes
                textRole: "title"
                valueRole: "id"
                currentValue: section.presenter.selectedVolumePath
                enabled: !section.presenter.isActiveScanRunning && section.presenter.hasVolumes
                onPicked: value => section.presenter.pickVolume(value)
            }
            KLButton {
                objectName: "refreshVolumesButton"
                text: section.presenter.texts.refresh
                enabled: section.presenter.isRefreshEnabled
                onClicked: section.presenter.refreshVolumes()
            }
        }
        Text {
            visible: !section.presenter.hasVolumes
            text: section.presenter.texts.volumesEmpty
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }

    Item {
        width: section.availableWidth
        visible: section.presenter.showsCustomFolderRow
        implicitHeight: Math.max(folderText.implicitHeight, chooseButton.implicitHeight)

        Column {
            id: folderText
            width: parent.width - chooseButton.width - 12
            spacing: 4

            Text {
                objectName: "customFolderPath"
                width: parent.width
                text: section.presenter.customFolderText
                font: Theme.captionFont
                color: section.presenter.hasCustomFolder ? Theme.primaryLabel : Theme.secondaryLabel
                elide: Text.ElideMiddle
            }
            Text {
                width: parent.width
                text: section.presenter.texts.folderNote
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        KLButton {
            id: chooseButton
            objectName: "chooseFolderButton"
            anchors.right: parent.right
            text: section.presenter.texts.chooseFolder
            enabled: !section.presenter.isActiveScanRunning
            onClicked: section.presenter.chooseCustomFolder()
        }
    }
}
