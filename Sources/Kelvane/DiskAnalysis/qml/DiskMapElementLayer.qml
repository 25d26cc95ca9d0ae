import QtQuick
import Kelvane

// One element over each drawn tile or slice: a tile's rectangle, or a slice's bounding square
// masked to the slice itself. A click selects and gives the map the keyboard, a double click
// opens and a drag offers the item to the collector. For the keyboard the whole map is one stop:
// the arrow keys move between the elements in drawing order, Space selects and Return opens the
// current one, and assistive technologies read the map as the current element.
Item {
    id: elementLayer

    required property DiskMapWorkspace workspace
    // The element the keyboard is on.
    property int currentIndex: 0
    readonly property Item currentElement: elements.count > 0 ? elements.itemAt(currentIndex) : null
    readonly property bool currentIsSlice: currentElement !== null && currentElement.isSlice
    // As a control's: the ring shows for the keyboard, not after a click, until a key moves on.
    readonly property bool visualFocus: activeFocus && keyboardDriven
    property bool keyboardDriven: false
    property bool focusComesFromClick: false

    onActiveFocusChanged: {
        if (activeFocus)
            keyboardDriven = !focusComesFromClick;
        focusComesFromClick = false;
    }

    function takeFocusFromClick() {
        if (activeFocus) {
            keyboardDriven = false;
            return;
        }
        focusComesFromClick = true;
        forceActiveFocus(Qt.MouseFocusReason);
    }

    objectName: "diskMapElementLayer"
    // Kept while it holds the focus: opening a folder empties the map for a moment.
    activeFocusOnTab: elements.count > 0 || activeFocus
    // A chart, which reads apart from the contents row of the segment it is on.
    Accessible.role: Accessible.Chart
    Accessible.name: currentElement !== null ? currentElement.model.name : ""
    Accessible.description: currentElement !== null ? currentElement.model.accessibleDescription
                                                    : ""
    Accessible.onPressAction: selectCurrent()

    Keys.onLeftPressed: moveCurrent(-1)
    Keys.onUpPressed: moveCurrent(-1)
    Keys.onRightPressed: moveCurrent(1)
    Keys.onDownPressed: moveCurrent(1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            keyboardDriven = true;
            currentIndex = event.key === Qt.Key_Home ? 0 : elements.count - 1;
            event.accepted = true;
        }
    }
    Keys.onSpacePressed: {
        keyboardDriven = true;
        selectCurrent();
    }
    Keys.onReturnPressed: openCurrent()
    Keys.onEnterPressed: openCurrent()

    function moveCurrent(step) {
        keyboardDriven = true;
        currentIndex = Math.max(0, Math.min(elements.count - 1, currentIndex + step));
    }

    function selectCurrent() {
        if (currentElement !== null)
            workspace.selectPath(currentElement.model.path);
    }

    function openCurrent() {
        if (currentElement !== null)
            workspace.openElement(currentIndex);
    }

    Repeater {
        id: elements
        model: elementLayer.workspace.elements
        // A new folder's map starts at its first element.
        onCountChanged: elementLayer.currentIndex = 0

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
            // The map itself stands for the element the keyboard is on.
            Accessible.ignored: true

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
                onClicked: {
                    elementLayer.currentIndex = element.index;
                    elementLayer.takeFocusFromClick();
                    elementLayer.workspace.selectPath(element.model.path);
                }
                onDoubleClicked: elementLayer.workspace.openElement(element.index)
            }

            DragHandler {
                objectName: "elementDrag"
                target: null
                onActiveChanged: if (active) dragSource.start(element)
            }
        }
    }

    // The keyboard's place: a tile is ringed by its rectangle, a slice along its own band as the
    // map draws it (the frame, which keeps it in view, then draws no border of its own).
    KLFocusFrame {
        id: focusFrame
        around: elementLayer.currentElement
        cornerRadius: 4
        activatesOnReturn: false
        border.width: elementLayer.currentIsSlice ? 0 : 2

        SunburstSliceFocusRing {
            readonly property var slice: elementLayer.currentIsSlice
                                         ? elementLayer.currentElement.model : null
            readonly property real margin: 2

            objectName: "sunburstSliceFocusRing"
            anchors.fill: parent
            anchors.margins: -margin
            visible: slice !== null
            // The middle of the frame's border runs one point inside its edge.
            distance: focusFrame.outset - 1
            color: Theme.accent
            centreX: slice !== null ? slice.centreX - slice.x + focusFrame.outset + margin : 0
            centreY: slice !== null ? slice.centreY - slice.y + focusFrame.outset + margin : 0
            innerRadius: slice !== null ? slice.innerRadius : 0
            outerRadius: slice !== null ? slice.outerRadius : 0
            startAngle: slice !== null ? slice.startAngle : 0
            endAngle: slice !== null ? slice.endAngle : 0
        }
    }
}
