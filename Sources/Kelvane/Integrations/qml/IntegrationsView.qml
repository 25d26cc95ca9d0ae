import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Integrations workspace: the MCP endpoint's switch, status and address, its token and
// client snippet, the path privacy policy and the safety limits, in one scrolling column on the
// panel surface. Every text, tint and state comes from the presenter; the controls call the MCP
// slice.
PanelSurface {
    id: view

    required property ShellViewModel viewModel
    property bool refreshRuntimeOnAppear: false
    property Localizer localization: viewModel.localization

    readonly property alias presenter: integrationsPresenter
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: scroller
    readonly property McpSlice mcp: viewModel.mcp

    objectName: "integrationsView"
    cornerRadius: 16
    visualState: "normal"

    IntegrationsViewPresenter {
        id: integrationsPresenter
        mcp: view.mcp
        settings: view.viewModel.settings
        localization: view.localization
        dark: Theme.isDark
    }

    // On every showing: the shell keeps the view, and may build it ahead, hidden.
    Component.onCompleted: {
        if (visible)
            appear();
    }
    onVisibleChanged: {
        if (visible)
            appear();
    }

    function appear() {
        if (view.refreshRuntimeOnAppear)
            view.mcp.refreshMCPStatus()
    }

    contentItem: Flickable {
        id: scroller
        objectName: "integrationsScroller"
        clip: true
        contentWidth: width
        contentHeight: sections.implicitHeight + 36
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        ColumnLayout {
            id: sections
            objectName: "integrationsSections"
            x: 18
            y: 18
            // Clear of the always-shown scroll bar.
            width: scroller.width - 36 - 8
            spacing: 16

            WorkspaceTitleBlock {
                Layout.fillWidth: true
                title: integrationsPresenter.labels.title
                subtitle: integrationsPresenter.labels.subtitle
            }

            WorkspaceSectionSurface {
                objectName: "integrationsSummarySection"
                Layout.fillWidth: true
                title: integrationsPresenter.labels.summaryTitle
                message: integrationsPresenter.labels.summarySubtitle
                status: integrationsPresenter.runtimeStatusText
                visualState: integrationsPresenter.summaryState

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    KLStatusBanner {
                        objectName: "integrationsStatusBanner"
                        Layout.fillWidth: true
                        visible: integrationsPresenter.bannerShown
                        tone: view.mcp.mcpStatusTone
                        title: integrationsPresenter.labels.statusTitle
                        message: view.mcp.mcpStatusMessage
                    }
                    KLStatusBanner {
                        objectName: "integrationsAuditLogBanner"
                        Layout.fillWidth: true
                        visible: integrationsPresenter.auditLogBannerShown
                        tone: "warning"
                        title: integrationsPresenter.auditLogBannerTitle
                        message: view.mcp.mcpAuditLogSaveFailureMessage
                    }
                    KLSwitch {
                        id: enableSwitch
                        objectName: "integrationsEnableSwitch"
                        text: integrationsPresenter.labels.enableToggle
                        value: view.mcp.mcpEnabled
                        onToggledTo: enabled => view.mcp.setMCPEnabled(enabled)
                    }
                    KLFitsHorizontally {
                        objectName: "integrationsMetricCards"
                        Layout.fillWidth: true
                        spacing: 10
                        equalWidths: true

                        KLMetricCard {
                            objectName: "integrationsServerCard"
                            title: integrationsPresenter.labels.serverTitle
                            value: integrationsPresenter.serverValue
                            tint: integrationsPresenter.serverTint
                            visualState: integrationsPresenter.summaryState
                        }
                        KLMetricCard {
                            objectName: "integrationsTransportCard"
                            title: integrationsPresenter.labels.transportTitle
                            value: view.mcp.mcpTransport
                            tint: integrationsPresenter.transportTint
                        }
                        KLMetricCard {
                            objectName: "integrationsRateCard"
                            title: integrationsPresenter.labels.rateTitle
                            value: integrationsPresenter.rateValue
                            tint: integrationsPresenter.mintTint
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6

                        Text {
                            Layout.fillWidth: true
                            text: integrationsPresenter.labels.endpointTitle
                            font: Theme.captionSemiboldFont
                            color: Theme.secondaryLabel
                        }
                        TextEdit {
                            objectName: "integrationsEndpointText"
                            Layout.fillWidth: true
                            text: integrationsPresenter.endpointText
                            font.family: "monospace"
                            font.pixelSize: Theme.captionFont.pixelSize
                            color: Theme.primaryLabel
                            readOnly: true
                            selectByMouse: true
                            activeFocusOnTab: false
                            wrapMode: TextEdit.WrapAnywhere
                            Accessible.role: Accessible.StaticText
                            Accessible.name: integrationsPresenter.labels.endpointTitle
                        }
                    }
                }
            }

            WorkspaceSectionSurface {
                objectName: "integrationsAccessSection"
                Layout.fillWidth: true
                title: integrationsPresenter.labels.accessTitle
                message: integrationsPresenter.labels.accessSubtitle

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Text {
                            Layout.fillWidth: true
                            text: integrationsPresenter.labels.tokenTitle
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            text: integrationsPresenter.labels.tokenSubtitle
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                        TextEdit {
                            objectName: "integrationsMaskedToken"
                            Layout.fillWidth: true
                            Layout.topMargin: 2
                            text: view.mcp.maskedMCPToken
                            font.family: "monospace"
                            font.pixelSize: Theme.captionFont.pixelSize
                            color: Theme.primaryLabel
                            readOnly: true
                            selectByMouse: true
                            activeFocusOnTab: false
                            Accessible.role: Accessible.StaticText
                            Accessible.name: integrationsPresenter.labels.tokenTitle
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 10

                        IntegrationsSymbolButton {
                            objectName: "integrationsRotateButton"
                            symbol: "arrow.triangle.2.circlepath"
                            text: integrationsPresenter.labels.rotate
                            highlighted: true
                            onClicked: view.mcp.rotateMCPToken()
                        }
                        IntegrationsSymbolButton {
                            objectName: "integrationsCopyButton"
                            symbol: "doc.on.doc"
                            text: integrationsPresenter.labels.copy
                            enabled: integrationsPresenter.copyEnabled
                            onClicked: view.mcp.copyMCPClientConfigSnippet()
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.separator
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Text {
                            Layout.fillWidth: true
                            text: integrationsPresenter.labels.policyTitle
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            text: integrationsPresenter.labels.policySubtitle
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                        KLSegmentedPicker {
                            id: policyPicker
                            objectName: "integrationsPolicyPicker"
                            Layout.fillWidth: true
                            // Each half holds its whole label in every language.
                            Layout.maximumWidth: Math.max(460, 2 * Math.max(
                                generalizedButton.implicitWidth, rawRedactedButton.implicitWidth))
                            selectedIndex: integrationsPresenter.policyIndex
                            Accessible.name: integrationsPresenter.labels.policyPicker

                            KLSegmentButton {
                                id: generalizedButton
                                objectName: "integrationsPolicyGeneralized"
                                text: integrationsPresenter.labels.generalized
                                width: policyPicker.width / 2
                                onClicked: integrationsPresenter.choosePolicy(0)
                            }
                            KLSegmentButton {
                                id: rawRedactedButton
                                objectName: "integrationsPolicyRawRedacted"
                                text: integrationsPresenter.labels.rawRedacted
                                width: policyPicker.width / 2
                                onClicked: integrationsPresenter.choosePolicy(1)
                            }
                        }
                    }
                }
            }

            WorkspaceSectionSurface {
                objectName: "integrationsSafetySection"
                Layout.fillWidth: true
                title: integrationsPresenter.labels.safetyTitle
                message: integrationsPresenter.labels.safetySubtitle

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    WorkspaceKeyValueRow {
                        Layout.fillWidth: true
                        title: integrationsPresenter.labels.modeTitle
                        value: integrationsPresenter.labels.modeValue
                        systemImage: "shield"
                    }
                    WorkspaceKeyValueRow {
                        objectName: "integrationsPathPolicyRow"
                        Layout.fillWidth: true
                        title: integrationsPresenter.labels.pathsTitle
                        value: integrationsPresenter.pathPolicyLabel
                        systemImage: "eye.slash"
                    }
                    WorkspaceKeyValueRow {
                        objectName: "integrationsLimitsRow"
                        Layout.fillWidth: true
                        title: integrationsPresenter.labels.limitsTitle
                        value: integrationsPresenter.limitsText
                        systemImage: "speedometer"
                    }
                    KLInlineExplanationCard {
                        Layout.fillWidth: true
                        systemImage: "lock.shield"
                        title: integrationsPresenter.labels.inlineTitle
                        message: integrationsPresenter.labels.inlineMessage
                        tint: integrationsPresenter.mintTint
                    }
                }
            }
        }
    }
}
