import QtQuick

// The map card's fixed look in both schemes: a deep blue diagonal gradient under a faint
// white outline.
Rectangle {
    radius: 14
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0.0; color: Qt.rgba(0.14, 0.17, 0.25, 1) }
        GradientStop { position: 0.5; color: Qt.rgba(0.10, 0.14, 0.21, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(0.08, 0.12, 0.19, 1) }
    }
    Accessible.ignored: true

    RoundedOutline {
        cornerRadius: 14
        strokeColor: Qt.rgba(1, 1, 1, 0.20)
    }
}
