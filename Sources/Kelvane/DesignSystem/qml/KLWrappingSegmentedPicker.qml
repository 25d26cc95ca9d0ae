import QtQuick
import Kelvane

// A segmented picker whose segments take further rows when one row is wider than the picker
// may be (a small window at large text), rather than scrolling and cutting the segments at its
// edges. `oneRowWidth` is the picker's width on one row, for the caller to cap.
KLSegmentedPicker {
    id: picker

    readonly property real oneRowWidth: {
        let width = leftPadding + rightPadding;
        for (let index = 0; index < contentChildren.length; ++index)
            width += contentChildren[index].width;
        return width;
    }

    // A tab bar is as tall as its tallest segment, and gives every segment that height; this
    // one is as tall as its rows.
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    contentItem: Flow {
        width: picker.availableWidth
        spacing: picker.spacing

        Repeater {
            model: picker.contentModel
        }
    }
}
