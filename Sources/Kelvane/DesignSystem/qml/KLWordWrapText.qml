import QtQuick

// A text that wraps between words and tells how wide its widest word is, so that its layout can
// give it that much room: Text.Wrap breaks inside a word only where the word does not fit.
Text {
    id: wrapping

    // Whole pixels and one more: a line given a fraction less than its text breaks it.
    readonly property real widestWordWidth: Math.ceil(words.contentWidth) + 1
    // The width of the text on one line, whatever width it is given.
    readonly property real oneLineWidth: Math.ceil(line.implicitWidth) + 1

    wrapMode: Text.Wrap

    // Texts, unlike TextMetrics, measure again once a fallback font for the language is in.
    Text {
        id: line
        visible: false
        text: wrapping.text
        font: wrapping.font
    }
    // One word a line: its widest line is the widest word.
    Text {
        id: words
        visible: false
        width: 1
        text: wrapping.text
        font: wrapping.font
        wrapMode: Text.WordWrap
    }
}
