import QtQuick
import Kelvane

// An application's name in a list row. It wraps between words and tells its row how wide its
// widest word is, so that the row can give it that much room: Text.Wrap breaks inside a word only
// where the word does not fit.
Text {
    id: name

    // Whole pixels and one more: a line given a fraction less than its text breaks it.
    readonly property real widestWordWidth: Math.ceil(words.contentWidth) + 1
    // The width of the name on one line, whatever width it is given.
    readonly property real oneLineWidth: Math.ceil(line.implicitWidth) + 1

    font: Theme.subheadlineSemiboldFont
    color: Theme.primaryLabel
    wrapMode: Text.Wrap

    // Texts, unlike TextMetrics, measure again once a fallback font for the language is in.
    Text {
        id: line
        visible: false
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
