import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The end of the plan column: the "Next Step" panel (message, preview badge, the primary and
// secondary buttons, App Management beside a manual step, the "More" menu), then a small
// spinner while a preview or a removal runs, the hint and the status line. The buttons stand in
// one row while they fit, else the primary one alone above the others.
ColumnLayout {
    id: block

    required property AppUninstallerWorkspacePresenter workspace
    readonly property alias actions: presenter

    objectName: "planActionsBlock"
    spacing: 10
    visible: presenter.hasPlan

    AppUninstallPlanActionsPresenter {
        id: presenter
        uninstaller: block.workspace.uninstaller
        localization: block.workspace.localization
        workspace: block.workspace
    }

    PanelSurface {
        objectName: "planActionsPanel"
        Layout.fillWidth: true
        cornerRadius: 12
        padding: 12

        contentItem: ColumnLayout {
            spacing: 10

            KLSectionHeaderRow {
                Layout.fillWidth: true
                title: presenter.sectionTitle
                message: presenter.footerMessage

                KLPill {
                    objectName: "previewStatusBadge"
                    text: presenter.previewBadgeTitle
                    readonly property color tint: presenter.isPreviewReady ? Theme.green : Theme.blue
                    textColor: tint
                    fillColor: Qt.rgba(tint.r, tint.g, tint.b, 0.16)
                    topPadding: 3
                    bottomPadding: 3
                }
            }

            Flow {
                id: buttons
                objectName: "planActionButtons"
                Layout.fillWidth: true
                spacing: 8

                // The natural width of all the shown buttons side by side.
                readonly property real rowWidth: {
                    let width = 0;
                    let shown = 0;
                    for (const button of [primaryButton, secondaryButton, appManagementButton,
                                          moreButton]) {
                        if (button.visible) {
                            width += button.implicitWidth;
                            shown += 1;
                        }
                    }
                    return width + spacing * Math.max(0, shown - 1);
                }
                readonly property bool inOneRow: rowWidth <= width

                AppUninstallerButton {
                    id: primaryButton
                    objectName: "planPrimaryAction"
                    width: Math.min(implicitWidth, buttons.width)
                    prominent: true
                    text: presenter.primaryTitle
                    running: presenter.isPrimaryRunning
                    enabled: presenter.isPrimaryEnabled
                    onClicked: presenter.performPrimary()
                }
                // Fills the first row after the primary button when all do not fit on one, so
                // that the others start the second row.
                Item {
                    visible: !buttons.inOneRow
                    width: Math.max(0, buttons.width - primaryButton.width - buttons.spacing)
                    height: 1
                }
                AppUninstallerButton {
                    id: secondaryButton
                    objectName: "planSecondaryAction"
                    visible: presenter.hasSecondary
                    text: presenter.secondaryTitle
                    running: presenter.isSecondaryRunning
                    enabled: presenter.isSecondaryEnabled
                    onClicked: presenter.performSecondary()
                }
                AppUninstallerButton {
                    id: appManagementButton
                    objectName: "planAppManagementAction"
                    visible: presenter.showsAppManagementButton
                    text: presenter.appManagementTitle
                    onClicked: presenter.performAppManagement()
                }
                AppUninstallerButton {
                    id: moreButton
                    objectName: "planMoreButton"
                    text: presenter.moreTitle
                    symbol: "ellipsis.circle"
                    onClicked: moreMenu.popupBelow(moreButton)

                    KLMenu {
                        id: moreMenu
                        objectName: "planMoreMenu"

                        KLMenuEntries {
                            menu: moreMenu
                            model: presenter.moreItems
                            delegate: KLMenuItem {
                                required property int index
                                required property string title
                                required property bool isEnabled
                                objectName: "planMoreItem" + index
                                text: title
                                enabled: isEnabled
                                onTriggered: presenter.performMoreItem(index)
                            }
                        }
                    }
                }
            }
        }
    }
    BusyIndicator {
        objectName: "planActionsSpinner"
        visible: presenter.showsSpinner
        running: visible
        implicitWidth: 18
        implicitHeight: 18
        padding: 0
    }
    Text {
        objectName: "planActionsHint"
        Layout.fillWidth: true
        visible: text.length > 0
        text: presenter.hint
        font: Theme.caption2Font
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "planActionsStatus"
        Layout.fillWidth: true
        text: presenter.statusMessage
        font: Theme.captionFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
}
