import QtQuick
import QtQuick.Controls
import Kelvane

// The tooltip of the control it is declared in: shown while the pointer rests on the control,
// gone from a press until the pointer leaves it, and placed above the control (below it where
// the window has no room above), never over it.
ToolTip {
    id: tip

    readonly property Item control: parent
    property bool dismissedByPress: false

    delay: 600
    visible: control !== null && control.hovered && !dismissedByPress && text.length > 0
    onAboutToShow: {
        const top = control.mapToItem(null, 0, 0).y;
        tip.y = top - tip.implicitHeight - 6 >= 0 ? -tip.implicitHeight - 6 : control.height + 6;
    }

    Connections {
        target: tip.control

        function onPressedChanged() {
            if (tip.control.pressed)
                tip.dismissedByPress = true;
        }

        function onHoveredChanged() {
            if (!tip.control.hovered)
                tip.dismissedByPress = false;
        }
    }
}
