import QtQuick
import Kelvane

// One focusable element over each drawn tile or slice: a tile's rectangle, or a slice's
// bounding square masked to the slice itself. A click selects, a double click opens, a drag
// offers the item to the collector, and assistive technologies read it as a button.
Item {
    id: elementLayer

    required property DiskMapWorkspace workspace

    objectName: "diskMapElementLayer"

    Repeater {
        model: elementLayer.workspace.elements

        Item {
            id: element

            required property int index
            required property var model

            readonly property bool isSlice: model.outerRadius > 0

            objectName: "diskMapElement_" + index
            x: model.x
            y: model.y
            width: model.width
            height: model.height
            containmentMask: isSlice ? sliceMask : null
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: model.name
            Accessible.description: model.accessibleDescription
            Accessible.onPressAction: elementLayer.workspace.selectPath(element.model.path)
            Keys.onSpacePressed: elementLayer.workspace.selectPath(element.model.path)

            CollectorDragSource {
                id: dragSource
                objectName: "elementDragSource"
                payloadJson: element.model.payloadJson
                path: element.model.path
            }

            SunburstSliceMask {
                id: sliceMask
                centreX: element.model.centreX - element.x
                centreY: element.model.centreY - element.y
                innerRadius: element.model.innerRadius
                outerRadius: element.model.outerRadius
                startAngle: element.model.startAngle
                endAngle: element.model.endAngle
            }

            MouseArea {
                anchors.fill: parent
                containmentMask: element.containmentMask
                onClicked: elementLayer.workspace.selectPath(element.model.path)
                onDoubleClicked: elementLayer.workspace.openElement(element.index)
            }

            DragHandler {
                objectName: "elementDrag"
                target: null
                onActiveChanged: if (active) dragSource.start(element)
            }

            // A slice is ringed by its bounding square: the keyboard's place must show.
            KLFocusFrame {
                cornerRadius: 4
            }
        }
    }
}
