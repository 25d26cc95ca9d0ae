import QtQuick
import Kelvane

// The short form of the metric card: always in the normal state.
KLMetricCard {
    visualState: "normal"
}
