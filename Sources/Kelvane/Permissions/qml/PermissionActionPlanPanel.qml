import QtQuick
import QtQuick.Layouts
import Kelvane

// The one panel every access screen shows its permission plan in: the host's title and message
// with the number of steps, then one card per step with its grant buttons, side by side where
// they fit, else one under the other. In the scan workflow one step carries the onboarding
// tip's "scanPermissionAction" anchor.
PanelSurface {
    id: panel

    required property PermissionActionPlanPanelPresenter plan

    objectName: "permissionActionPlanPanel"
    cornerRadius: 12
    padding: 12

    contentItem: ColumnLayout {
        spacing: 12

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.plan.title
            message: panel.plan.message
            status: panel.plan.stepCountText
        }
        Repeater {
            model: panel.plan.steps
            delegate: KLInlineExplanationCard {
                id: stepCard

                required property int index
                // The step's roles; the card's own title and message take theirs.
                required property var model

                objectName: "permissionStep" + index
                Layout.fillWidth: true
                systemImage: model.symbol
                tint: model.tint
                title: model.title
                message: model.message
                OnboardingCoachMark.anchor: model.isCoachMarkAnchor ? "scanPermissionAction" : ""
                actions: KLFitsHorizontally {
                    spacing: 8
                    width: Math.min(implicitWidth, stepCard.width / 2)

                    LargestActionButton {
                        objectName: "permissionStepPrimaryButton"
                        prominent: stepCard.model.isBlockingCurrentAction
                        text: stepCard.model.ctaLabel
                        // Named with its step: two steps may offer the same button.
                        Accessible.name: text + " " + stepCard.title
                        onClicked: panel.plan.performPrimary(stepCard.index)
                    }
                    LargestActionButton {
                        objectName: "permissionStepSecondaryButton"
                        visible: stepCard.model.secondaryCTALabel !== ""
                        text: stepCard.model.secondaryCTALabel
                        Accessible.name: text + " " + stepCard.title
                        onClicked: panel.plan.performSecondary(stepCard.index)
                    }
                }
            }
        }
    }
}
