import QtQuick
import Kelvane

// The figures of a guided review section: as many KLMetricCards side by side as `minimumWidth`
// lets fit, 10 apart, wrapping into further rows. A Flow places them: a grid layout whose column
// count follows its own width, with cards made anew whenever the figures change, could stay
// laid out for the cards before and leave the new ones on top of one another.
Item {
    id: grid

    // DevCleanupGuidedMetricCard values.
    property var cards: []
    property real minimumWidth: 150
    readonly property int count: cardRepeater.count

    readonly property int columns: Math.max(1, Math.min(count, Math.floor(
                                                            (width + flow.spacing)
                                                            / (minimumWidth + flow.spacing))))
    readonly property real cardWidth: (width - (columns - 1) * flow.spacing) / columns

    // A width of its own for layouts that size it by its natural width.
    implicitWidth: Math.max(0, count * (minimumWidth + flow.spacing) - flow.spacing)
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: grid.width
        spacing: 10

        Repeater {
            id: cardRepeater
            model: grid.cards

            KLMetricCard {
                required property var modelData
                objectName: "guidedMetric_" + modelData.title
                width: grid.cardWidth
                title: modelData.title
                value: modelData.value
                tint: modelData.tint
                visualState: modelData.visualState
            }
        }
    }
}
