import QtQuick
import Kelvane

// An application's name in a list row. It wraps between words and tells its row how wide its
// widest word is, so that the row can give it that much room: Text.Wrap breaks inside a word only
// where the word does not fit.
Text {
    id: name

    readonly property real widestWordWidth: words.contentWidth
    // The width of the name on one line, whatever width it is given.
    readonly property real oneLineWidth: Math.ceil(line.advanceWidth)

    font: Theme.subheadlineSemiboldFont
    color: Theme.primaryLabel
    wrapMode: Text.Wrap

    TextMetrics {
        id: line
        text: name.text
        font: name.font
    }
    // One word a line: its widest line is the widest word.
    Text {
        id: words
        visible: false
        width: 1
        text: name.text
        font: name.font
        wrapMode: Text.WordWrap
    }
}
