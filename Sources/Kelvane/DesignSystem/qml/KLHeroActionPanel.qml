import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// A large tinted panel: an optional eyebrow pill, a heading, its explanation, the caller's
// supporting content and actions, on the panel surface.
PanelSurface {
    id: panel

    property string eyebrow
    property string title
    property string message
    // 0: no limit.
    property int messageLineLimit: 0
    property color tint
    property alias supportingContent: supportingHolder.data
    property alias actions: actionsHolder.data

    cornerRadius: Theme.heroCornerRadius

    KLHeroActionPanelPresenter {
        id: presenter
        dark: Theme.isDark
        eyebrow: panel.eyebrow
        messageLineLimit: panel.messageLineLimit
        tint: panel.tint
    }

    contentItem: Control {
        padding: 16
        background: Rectangle {
            objectName: "heroPanelFill"
            radius: Theme.heroCornerRadius
            color: presenter.panelFillColor
            RoundedOutline {
                objectName: "heroPanelBorder"
                cornerRadius: Theme.heroCornerRadius
                strokeColor: presenter.panelBorderColor
            }
        }
        contentItem: ColumnLayout {
            spacing: 12

            KLPill {
                objectName: "heroEyebrow"
                visible: presenter.showsEyebrow
                text: panel.eyebrow
                textColor: panel.tint
                fillColor: presenter.eyebrowFillColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "heroTitle"
                    Layout.fillWidth: true
                    text: panel.title
                    font: Theme.title3SemiboldFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "heroMessage"
                    Layout.fillWidth: true
                    text: panel.message
                    font: Theme.subheadlineFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: presenter.messageMaximumLineCount
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                id: supportingHolder
                Layout.fillWidth: true
                visible: children.length > 0
            }
            RowLayout {
                id: actionsHolder
                visible: children.length > 0
            }
        }
    }
}
