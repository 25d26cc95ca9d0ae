import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The guided Review & Apply sheet of one caution or dangerous profile: the header with the
// profile and its risk (or Docker mode), the hero panel with the next step and its figures, the
// profile's own sections, the technical details and paths, the risk acknowledgement, and Cancel
// and Apply Cleanup. Apply Cleanup starts the cleanup and closes the sheet at once; Escape and
// Cancel close it. The presenter decides everything shown.
Popup {
    id: sheet

    required property DevCleanupSlice devCleanup
    required property Localizer localization
    property string profileID
    property bool autoPrepareOnAppear: false
    readonly property alias presenter: presenter
    readonly property alias scrollView: scrollView

    // Cancel, Apply Cleanup or Escape closed the sheet.
    signal dismissed()

    objectName: "devCleanupGuidedApplySheet"
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    readonly property real overlayWidth: Overlay.overlay ? Overlay.overlay.width : 1120
    readonly property real overlayHeight: Overlay.overlay ? Overlay.overlay.height : 720
    width: Math.max(Math.min(960, overlayWidth - 48), Math.min(760, overlayWidth))
    height: Math.max(Math.min(840, overlayHeight - 24), Math.min(680, overlayHeight))
    modal: true
    focus: true
    padding: 16
    closePolicy: Popup.CloseOnEscape
    onOpened: {
        presenter.appeared();
        cancelButton.forceActiveFocus(Qt.TabFocusReason);
    }
    onClosed: {
        presenter.disappeared();
        sheet.dismissed();
    }

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: sheet
    }

    DevCleanupGuidedApplySheetPresenter {
        id: presenter
        devCleanup: sheet.devCleanup
        localization: sheet.localization
        dark: Theme.isDark
        increasedContrast: Theme.increasedContrast
        profileID: sheet.profileID
        autoPrepareOnAppear: sheet.autoPrepareOnAppear
        onDismissRequested: sheet.close()
    }

    // The sheet is opaque over the dimmed screen, with the panel look on top.
    background: Rectangle {
        radius: 16
        color: Theme.isDark ? "#242426" : "#f6f6f6"

        PanelSurface {
            anchors.fill: parent
            cornerRadius: 16
        }
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.45 : 0.25)
    }

    contentItem: Item {
        KLContentStateCard {
            objectName: "guidedUnavailable"
            anchors.centerIn: parent
            width: Math.min(parent.width, 420)
            visible: !presenter.isAvailable
            systemImage: "exclamationmark.triangle"
            title: presenter.unavailableTitle
            message: presenter.unavailableMessage
        }

        ColumnLayout {
            anchors.fill: parent
            visible: presenter.isAvailable
            spacing: 14

            RowLayout {
                objectName: "guidedHeader"
                Layout.fillWidth: true
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4

                    Text {
                        objectName: "guidedSheetTitle"
                        Layout.fillWidth: true
                        text: presenter.sheetTitle
                        font: Theme.roundedBold20Font
                        color: Theme.primaryLabel
                        elide: Text.ElideRight
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        objectName: "guidedProfileTitle"
                        Layout.fillWidth: true
                        text: presenter.profileTitle
                        font: Theme.sectionHeadlineFont
                        color: Theme.primaryLabel
                        elide: Text.ElideRight
                    }
                }
                Control {
                    objectName: "guidedBadge"
                    Layout.alignment: Qt.AlignTop
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 6
                    bottomPadding: 6
                    Accessible.role: Accessible.StaticText
                    Accessible.name: presenter.badgeText
                    contentItem: Text {
                        text: presenter.badgeText
                        font: Theme.caption2SemiboldFont
                        color: presenter.badgeTint
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(presenter.badgeTint.r, presenter.badgeTint.g,
                                       presenter.badgeTint.b, 0.16)
                    }
                }
            }

            ScrollView {
                id: scrollView
                objectName: "guidedScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn

                ColumnLayout {
                    id: sections
                    width: scrollView.availableWidth - 14
                    spacing: 14

                    KLHeroActionPanel {
                        objectName: "guidedHero"
                        Layout.fillWidth: true
                        eyebrow: presenter.heroEyebrow
                        title: presenter.heroTitle
                        message: presenter.heroMessage
                        tint: presenter.heroTint
                        visualState: "focused"
                        supportingContent: [
                            DevCleanupGuidedMetricGrid {
                                Layout.fillWidth: true
                                visible: cards.length > 0
                                cards: presenter.heroCards
                            },
                            KLInlineExplanationCard {
                                objectName: "guidedStaleDryRun"
                                Layout.fillWidth: true
                                visible: presenter.staleDryRunMessage.length > 0
                                systemImage: "arrow.clockwise.circle.fill"
                                title: presenter.dryRunCardTitle
                                message: presenter.staleDryRunMessage
                                tint: presenter.applyTint
                            },
                            KLInlineExplanationCard {
                                objectName: "guidedExplanation"
                                Layout.fillWidth: true
                                visible: presenter.explanationMessage.length > 0
                                systemImage: presenter.explanationSymbol
                                title: presenter.explanationTitle
                                message: presenter.explanationMessage
                                tint: presenter.heroTint
                            }
                        ]
                        actions: [
                            KLButton {
                                objectName: "guidedNextStepButton"
                                visible: presenter.layout === "docker"
                                         && presenter.nextStepTitle.length > 0
                                prominent: true
                                tint: presenter.applyTint
                                text: presenter.nextStepTitle
                                enabled: !presenter.isBusy
                                onClicked: presenter.performNextStep()
                            },
                            KLButton {
                                objectName: "guidedRunDryRunButton"
                                visible: presenter.layout !== "docker"
                                prominent: true
                                text: presenter.runDryRunTitle
                                enabled: presenter.canRunDryRun
                                onClicked: presenter.runDryRun()
                            },
                            KLButton {
                                objectName: "guidedRerunPreflightButton"
                                visible: presenter.layout !== "docker"
                                text: presenter.rerunPreflightTitle
                                enabled: presenter.canRerunPreflight
                                onClicked: presenter.rerunPreflight()
                            }
                        ]
                    }

                    PanelSurface {
                        Layout.fillWidth: true
                        visible: presenter.layout === "docker"
                        cornerRadius: 14
                        padding: 12
                        contentItem: DevCleanupGuidedDockerModeSection {
                            presenter: presenter
                        }
                    }
                    PanelSurface {
                        Layout.fillWidth: true
                        visible: presenter.layout === "docker"
                        cornerRadius: 14
                        padding: 12
                        contentItem: DevCleanupGuidedDockerPlanSection {
                            presenter: presenter
                        }
                    }
                    PanelSurface {
                        objectName: "guidedDockerConsequences"
                        Layout.fillWidth: true
                        visible: presenter.layout === "docker"
                        cornerRadius: 14
                        padding: 12
                        contentItem: ColumnLayout {
                            spacing: 10

                            KLSectionHeaderRow {
                                Layout.fillWidth: true
                                title: presenter.consequencesTitle
                                message: presenter.consequences.length > 0
                                         ? presenter.consequences[0] : ""
                            }
                            DevCleanupGuidedBulletLines {
                                Layout.fillWidth: true
                                lines: presenter.consequences
                            }
                        }
                    }

                    PanelSurface {
                        Layout.fillWidth: true
                        visible: presenter.layout === "itemList" || presenter.layout === "folders"
                        cornerRadius: 14
                        padding: 12
                        contentItem: DevCleanupGuidedReviewList {
                            presenter: presenter
                        }
                    }

                    PanelSurface {
                        objectName: "guidedWhatMatters"
                        Layout.fillWidth: true
                        visible: presenter.whatMattersCards.length > 0
                        cornerRadius: 14
                        padding: 12
                        contentItem: ColumnLayout {
                            spacing: 12

                            KLSectionHeaderRow {
                                Layout.fillWidth: true
                                title: presenter.whatMattersTitle
                                message: presenter.whatMattersMessage
                            }
                            GridLayout {
                                id: whatMattersGrid
                                Layout.fillWidth: true
                                columns: Math.max(1, Math.min(4, Math.floor(
                                    (width + columnSpacing) / (220 + columnSpacing))))
                                columnSpacing: 10
                                rowSpacing: 10

                                Repeater {
                                    model: presenter.whatMattersCards

                                    KLInlineExplanationCard {
                                        required property var modelData
                                        Layout.fillWidth: true
                                        Layout.fillHeight: true
                                        Layout.preferredWidth: 220
                                        Layout.alignment: Qt.AlignTop
                                        systemImage: modelData.symbol
                                        title: modelData.title
                                        message: modelData.message
                                        tint: modelData.tint
                                    }
                                }
                            }
                        }
                    }

                    PanelSurface {
                        objectName: "guidedRequirements"
                        Layout.fillWidth: true
                        visible: presenter.layout === "generic"
                                 && (presenter.hasPreflight
                                     || presenter.requirementsHint.length > 0)
                        cornerRadius: 14
                        padding: 12
                        contentItem: ColumnLayout {
                            spacing: 8

                            KLSectionHeaderRow {
                                objectName: "guidedPreflightSummaryHeader"
                                Layout.fillWidth: true
                                visible: presenter.hasPreflight
                                title: presenter.preflightSummaryTitle
                                message: presenter.requirementsHint
                            }
                            DevCleanupGuidedPreflightLines {
                                Layout.fillWidth: true
                                visible: presenter.hasPreflight
                                presenter: presenter
                            }
                            KLStatusBanner {
                                objectName: "guidedRequirementsBanner"
                                Layout.fillWidth: true
                                visible: !presenter.hasPreflight
                                tone: "warning"
                                title: presenter.requirementsTitle
                                message: presenter.requirementsHint
                            }
                        }
                    }

                    DevCleanupGuidedDisclosurePanel {
                        localization: sheet.localization
                        objectName: "guidedConsequencesDisclosure"
                        Layout.fillWidth: true
                        visible: presenter.layout !== "docker"
                        title: presenter.consequencesTitle
                        expanded: presenter.consequencesExpanded
                        onToggled: open => presenter.consequencesExpanded = open

                        DevCleanupGuidedBulletLines {
                            width: parent.width
                            lines: presenter.consequences
                        }
                    }
                    DevCleanupGuidedDisclosurePanel {
                        localization: sheet.localization
                        objectName: "guidedTechnicalDetails"
                        Layout.fillWidth: true
                        title: presenter.technicalDetailsTitle
                        expanded: presenter.technicalDetailsExpanded
                        onToggled: open => presenter.technicalDetailsExpanded = open

                        DevCleanupGuidedPreflightLines {
                            width: parent.width
                            visible: presenter.hasPreflight
                            presenter: presenter
                            showsCommands: true
                        }
                    }
                    DevCleanupGuidedDisclosurePanel {
                        localization: sheet.localization
                        objectName: "guidedPaths"
                        Layout.fillWidth: true
                        title: presenter.pathsTitle
                        expanded: presenter.pathsExpanded
                        onToggled: open => presenter.pathsExpanded = open

                        ColumnLayout {
                            width: parent.width
                            spacing: 6

                            Text {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: presenter.pathsNote
                                font: Theme.captionFont
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                            }
                            Repeater {
                                model: presenter.paths

                                Rectangle {
                                    id: pathRow
                                    required property string modelData
                                    required property int index
                                    objectName: "guidedPathRow_" + index
                                    Layout.fillWidth: true
                                    implicitHeight: pathLine.implicitHeight + 16
                                    radius: 8
                                    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.3)

                                    RowLayout {
                                        id: pathLine
                                        x: 8
                                        y: 8
                                        width: parent.width - 16
                                        spacing: 8

                                        TextEdit {
                                            Layout.fillWidth: true
                                            text: pathRow.modelData
                                            readOnly: true
                                            selectByMouse: true
                                            font.family: "monospace"
                                            font.pixelSize: Theme.captionFont.pixelSize
                                            color: Theme.primaryLabel
                                            selectionColor: Theme.highlightFill
                                            wrapMode: TextEdit.WrapAnywhere
                                            Accessible.role: Accessible.StaticText
                                            Accessible.name: pathRow.modelData
                                        }
                                        KLButton {
                                            objectName: "guidedPathOpen"
                                            text: presenter.openTitle
                                            onClicked: presenter.openPath(pathRow.index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separator
                opacity: 0.25
            }

            ColumnLayout {
                objectName: "guidedFooter"
                Layout.fillWidth: true
                spacing: 10

                Text {
                    objectName: "guidedFooterHint"
                    Layout.fillWidth: true
                    text: presenter.footerHint
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                KLSwitch {
                    id: acknowledgement
                    objectName: "guidedAcknowledgement"
                    Layout.fillWidth: true
                    visible: presenter.requiresRiskAcknowledgement
                    text: presenter.acknowledgementLabel
                    value: presenter.confirmationAcknowledged
                    enabled: presenter.canAcknowledge
                    opacity: presenter.canAcknowledge ? 1 : 0.7
                    onToggledTo: on => presenter.confirmationAcknowledged = on
                }
                Text {
                    objectName: "guidedConservativeNote"
                    Layout.fillWidth: true
                    visible: !presenter.requiresRiskAcknowledgement
                    text: presenter.conservativeApplyNote
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }

            RowLayout {
                Layout.fillWidth: true

                KLButton {
                    id: cancelButton
                    objectName: "guidedCancelButton"
                    text: presenter.cancelTitle
                    onClicked: presenter.cancel()
                }
                Item {
                    Layout.fillWidth: true
                }
                KLButton {
                    objectName: "guidedApplyButton"
                    prominent: true
                    tint: presenter.applyTint
                    text: presenter.applyTitle
                    enabled: presenter.canApply
                    onClicked: presenter.apply()
                }
            }
        }

        // The placeholder offers only Cancel, so that the sheet can be left with the mouse.
        KLButton {
            objectName: "guidedUnavailableCancel"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !presenter.isAvailable
            text: presenter.cancelTitle
            onClicked: presenter.cancel()
        }
    }
}
