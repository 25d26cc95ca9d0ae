import QtQuick
import QtQuick.Controls
import Kelvane

// The card look of the application: a rounded fill with a border centred on its outline,
// coloured by the colour scheme and the visual state, the whole at 0.58 when disabled. It has
// exactly the size of its padded content and changes its look with an ease-out of the state.
Control {
    id: surface

    property real cornerRadius: 0
    // A KLComponentVisualState case name; an unknown one is an error in the log.
    property string visualState: "normal"

    padding: 0
    opacity: presenter.surfaceOpacity
    Behavior on opacity {
        NumberAnimation {
            duration: Theme.stateAnimationDuration
            easing.type: Easing.OutQuad
        }
    }

    PanelSurfacePresenter {
        id: presenter
        dark: Theme.isDark
        state: surface.visualState
    }

    background: Rectangle {
        objectName: "panelFill"
        radius: surface.cornerRadius
        color: presenter.fillColor
        Behavior on color {
            ColorAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.OutQuad
            }
        }

        RoundedOutline {
            objectName: "panelBorder"
            cornerRadius: surface.cornerRadius
            lineWidth: presenter.borderWidth
            strokeColor: presenter.strokeColor
        }
    }
}
