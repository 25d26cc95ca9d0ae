import QtQuick
import QtQuick.Layouts

// Lays its visible children side by side when their natural widths and the spacing fit its
// width, else one under the other; never a mix. Each child keeps its implicit size and is
// centred vertically in a row.
Item {
    id: fits

    property real spacing: 0
    readonly property bool inRow: naturalRowWidth <= width || width <= 0
    default property alias content: grid.data

    readonly property real naturalRowWidth: {
        let total = 0
        let count = 0
        for (let index = 0; index < grid.children.length; ++index) {
            const child = grid.children[index]
            if (!child.visible)
                continue
            total += child.implicitWidth
            count += 1
        }
        return total + Math.max(0, count - 1) * spacing
    }

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid
        width: fits.inRow ? implicitWidth : fits.width
        flow: fits.inRow ? GridLayout.LeftToRight : GridLayout.TopToBottom
        rows: fits.inRow ? 1 : -1
        columns: fits.inRow ? -1 : 1
        rowSpacing: fits.spacing
        columnSpacing: fits.spacing
    }
}
