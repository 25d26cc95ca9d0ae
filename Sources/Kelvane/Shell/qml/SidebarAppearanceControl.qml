import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The theme button at the foot of the sidebar: a click switches between light and dark, the
// context menu offers System, Light and Dark. A choice is announced by `preferenceChosen`; the
// new value comes back through `preference`.
AbstractButton {
    id: control

    required property var localization
    property bool collapsed: false
    property int preference

    signal preferenceChosen(int preference)

    readonly property alias presenter: presenter

    SidebarAppearancePresenter {
        id: presenter
        localization: control.localization
        preference: control.preference
        collapsed: control.collapsed
        hovered: control.hovered
        dark: Theme.isDark
        onPreferenceChanged: {
            if (presenter.preference !== control.preference)
                control.preferenceChosen(presenter.preference)
        }
    }

    objectName: "appearanceControl"
    hoverEnabled: true
    padding: presenter.padding
    onClicked: presenter.toggle()

    KLToolTip {
        text: presenter.helpText
    }
    Accessible.role: Accessible.Button
    Accessible.name: presenter.accessibilityLabel
    Accessible.description: presenter.accessibilityHint

    contentItem: ColumnLayout {
        spacing: presenter.spacing

        // The pill goes under the title where a language's words leave no room beside it.
        Flow {
            visible: !control.collapsed
            Layout.fillWidth: true
            spacing: 8

            Text {
                height: themePill.height
                text: presenter.accessibilityLabel
                font: Theme.captionSemiboldFont
                color: Theme.secondaryLabel
                verticalAlignment: Text.AlignVCenter
            }
            Rectangle {
                id: themePill
                objectName: "appearanceThemePill"
                width: themeLabel.implicitWidth + 16
                height: themeLabel.implicitHeight + 8
                radius: height / 2
                color: presenter.pillFillColor

                Text {
                    id: themeLabel
                    anchors.centerIn: parent
                    text: presenter.themeLabel
                    font: Theme.caption2SemiboldFont
                    color: Theme.secondaryLabel
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                objectName: "appearanceTile"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                Layout.alignment: control.collapsed ? Qt.AlignHCenter : Qt.AlignLeft
                radius: 9
                color: presenter.tileFillColor

                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: presenter.symbolName
                    size: 14
                    color: presenter.tileColor
                }
            }
            ColumnLayout {
                visible: !control.collapsed
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "appearanceSwitchHint"
                    Layout.fillWidth: true
                    text: presenter.switchHint
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.primaryLabel
                    // Longer languages take a second line rather than losing the hint's end.
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: presenter.footerHint
                    font: Theme.caption2Font
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    background: Item {
        SoftShadow {
            cornerRadius: 12
            radius: presenter.shadowRadius
            offsetY: presenter.shadowOffsetY
            color: presenter.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: presenter.fillColor
        }
        RoundedOutline {
            cornerRadius: 12
            lineWidth: presenter.strokeWidth
            strokeColor: presenter.strokeColor
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }

    KLMenu {
        id: menu
        objectName: "appearanceMenu"

        Repeater {
            model: presenter.menuTitles

            KLMenuItem {
                required property int index
                required property string modelData

                text: modelData
                checkable: true
                checked: index === presenter.checkedMenuIndex
                onTriggered: presenter.choose(index)
            }
        }
    }

    KLFocusFrame {
        cornerRadius: 12
    }
}
