import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// A tinted tile with a caption over a figure, reflecting a visual state.
Control {
    id: card

    property string title
    property string value
    property color tint
    // A KLComponentVisualState case name; an unknown one is an error in the log.
    property string visualState: "normal"
    // A live figure shrinks to fit one line rather than wrap: a rate that grows by a digit would
    // otherwise move the card's height while it counts.
    property bool keepsValueOnOneLine: false

    padding: 12
    opacity: presenter.cardOpacity
    Behavior on opacity {
        NumberAnimation {
            duration: Theme.stateAnimationDuration
            easing.type: Easing.OutQuad
        }
    }
    // A screen reader reads the content, not the card: a Qt Quick control replaces its own
    // accessible role with its default one when accessibility starts, so the card would read as
    // an object without a role.
    Accessible.ignored: true

    KLMetricCardPresenter {
        id: presenter
        tint: card.tint
        state: card.visualState
    }

    contentItem: ColumnLayout {
        objectName: "metricContent"
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: card.title
        Accessible.description: card.value

        Text {
            objectName: "metricTitle"
            Layout.fillWidth: true
            text: card.title
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            objectName: "metricValue"
            Layout.fillWidth: true
            text: card.value
            font: Theme.roundedSemibold18Font
            color: Theme.primaryLabel
            wrapMode: card.keepsValueOnOneLine ? Text.NoWrap : Text.Wrap
            fontSizeMode: card.keepsValueOnOneLine ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: 11
            maximumLineCount: card.keepsValueOnOneLine ? 1 : 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        radius: 14
        color: presenter.fillColor

        RoundedOutline {
            objectName: "metricBorder"
            cornerRadius: 14
            lineWidth: presenter.borderWidth
            strokeColor: presenter.borderColor
        }
    }

    BusyIndicator {
        objectName: "metricLoadingIndicator"
        z: 1
        visible: presenter.showsLoadingIndicator
        running: visible
        width: 16
        height: 16
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
    }
}
