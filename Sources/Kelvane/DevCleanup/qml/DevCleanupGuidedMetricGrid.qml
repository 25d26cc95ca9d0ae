import QtQuick
import QtQuick.Layouts
import Kelvane

// The figures of a guided review section: as many KLMetricCards side by side as `minimumWidth`
// lets fit, 10 apart, wrapping into further rows.
GridLayout {
    id: grid

    // DevCleanupGuidedMetricCard values.
    property var cards: []
    property real minimumWidth: 150

    columns: Math.max(1, Math.min(cards.length, Math.floor((width + columnSpacing)
                                                           / (minimumWidth + columnSpacing))))
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: grid.cards

        KLMetricCard {
            required property var modelData
            objectName: "guidedMetric_" + modelData.title
            Layout.fillWidth: true
            Layout.preferredWidth: grid.minimumWidth
            Layout.alignment: Qt.AlignTop
            title: modelData.title
            value: modelData.value
            tint: modelData.tint
            visualState: modelData.visualState
        }
    }
}
