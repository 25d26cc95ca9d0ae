import QtQuick
import QtQuick.Controls
import Kelvane

// A segmented picker: KLSegmentButton segments on a rounded track in the theme's colours.
// `selectedIndex` is the segment its presenter chose, -1 leaving the choice to the bar: segments
// that a Repeater adds while the picker is built in the background check themselves one after
// the other and would leave the last one shown, so the chosen one is shown again whatever moved
// the bar's own index. Segments built again under an unchanged index (new labels in another
// language) are checked again too: the bar checks its current segment only when its index moves.
TabBar {
    id: picker

    property int selectedIndex: -1

    spacing: 0
    padding: 0
    onSelectedIndexChanged: showSelected()
    onCurrentIndexChanged: showSelected()
    onCountChanged: showSelected()

    function showSelected() {
        if (selectedIndex < 0 || selectedIndex >= count)
            return;
        if (currentIndex !== selectedIndex)
            setCurrentIndex(selectedIndex);
        const chosenSegment = itemAt(selectedIndex);
        if (chosenSegment !== null && !chosenSegment.checked)
            chosenSegment.checked = true;
    }

    background: Rectangle {
        radius: 7
        color: Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b,
                       Theme.isDark ? 0.1 : 0.06)
        border.width: 1
        border.color: Theme.separator
    }
}
