import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// How far the Docker cleanup goes: the three cleanup modes as cards, the two prune switches
// and the warning to inspect the live runtime data first.
ColumnLayout {
    id: mode

    required property DevCleanupGuidedApplySheetPresenter presenter

    objectName: "guidedDockerMode"
    spacing: 12

    KLSectionHeaderRow {
        Layout.fillWidth: true
        title: mode.presenter.modeTitle
        message: mode.presenter.modeSummary
    }
    GridLayout {
        id: options
        Layout.fillWidth: true
        columns: Math.max(1, Math.min(3, Math.floor((width + columnSpacing) / (180 + columnSpacing))))
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: mode.presenter.presetOptions

            AbstractButton {
                id: option
                required property var modelData
                required property int index
                objectName: "guidedPresetOption_" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 180
                Layout.fillHeight: true
                enabled: !mode.presenter.isBusy
                focusPolicy: Qt.StrongFocus
                padding: 12
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.title
                // The button's own state, which it hands to a screen reader whenever one starts
                // listening (over Accessible.checked); not checkable, so a click never flips it.
                checked: modelData.selected
                onClicked: mode.presenter.selectDockerPreset(index)

                contentItem: ColumnLayout {
                    spacing: 8
                    opacity: option.enabled ? 1 : 0.6

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        Text {
                            Layout.fillWidth: true
                            text: option.modelData.title
                            font: Theme.sectionHeadlineFont
                            color: Theme.primaryLabel
                            elide: Text.ElideRight
                        }
                        KLPill {
                            visible: option.modelData.selected
                            text: mode.presenter.selectedBadgeTitle
                            textColor: option.modelData.tint
                            fillColor: Qt.rgba(option.modelData.tint.r, option.modelData.tint.g,
                                               option.modelData.tint.b, 0.18)
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: option.modelData.summary
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: option.modelData.selected
                           ? Qt.rgba(option.modelData.tint.r, option.modelData.tint.g,
                                     option.modelData.tint.b, 0.12)
                           : Qt.rgba(1, 1, 1, Theme.isDark ? 0.04 : 0.28)
                    border.width: 1
                    border.color: option.modelData.selected
                                  ? Qt.rgba(option.modelData.tint.r, option.modelData.tint.g,
                                            option.modelData.tint.b, 0.5)
                                  : (Theme.isDark ? Theme.separator : Qt.rgba(1, 1, 1, 0.22))
                }

                KLFocusFrame {
                    target: option
                    cornerRadius: 12
                    visible: option.activeFocus
                }
            }
        }
    }
    PanelSurface {
        Layout.fillWidth: true
        cornerRadius: 12
        padding: 12

        contentItem: ColumnLayout {
            spacing: 10

            KLSwitch {
                objectName: "guidedStoppedPruneSwitch"
                Layout.fillWidth: true
                text: mode.presenter.stoppedPruneLabel
                value: mode.presenter.stoppedPruneValue
                enabled: mode.presenter.canToggleStoppedPrune
                onToggledTo: on => mode.presenter.setStoppedContainerPrune(on)
            }
            Text {
                objectName: "guidedConservativeHint"
                Layout.fillWidth: true
                visible: text.length > 0
                text: mode.presenter.conservativeHint
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            KLSwitch {
                objectName: "guidedVolumePruneSwitch"
                Layout.fillWidth: true
                text: mode.presenter.volumePruneLabel
                value: mode.presenter.volumePruneValue
                enabled: !mode.presenter.isBusy
                onToggledTo: on => mode.presenter.setVolumePrune(on)
            }
        }
    }
    KLInlineExplanationCard {
        Layout.fillWidth: true
        systemImage: "exclamationmark.triangle.fill"
        title: mode.presenter.dangerTitle
        message: mode.presenter.dangerMessage
        tint: mode.presenter.badgeTint
    }
}
