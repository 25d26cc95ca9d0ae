import QtQuick
import Kelvane

// Lays its children out in a row while their natural widths (with the spacing) fit its width,
// else one below the other, each keeping its own implicit size.
Item {
    id: chooser

    property real spacing: 10
    property real columnSpacing: 8
    default property alias content: layout.data

    readonly property real naturalRowWidth: {
        let total = 0;
        let shown = 0;
        for (let index = 0; index < layout.children.length; ++index) {
            const child = layout.children[index];
            if (!child.visible)
                continue;
            total += child.implicitWidth;
            ++shown;
        }
        return total + Math.max(0, shown - 1) * chooser.spacing;
    }
    readonly property bool isRow: naturalRowWidth <= width

    implicitWidth: naturalRowWidth
    implicitHeight: layout.implicitHeight

    Grid {
        id: layout
        columns: chooser.isRow ? Math.max(1, layout.children.length) : 1
        columnSpacing: chooser.spacing
        rowSpacing: chooser.columnSpacing
        verticalItemAlignment: Grid.AlignVCenter
    }
}
