import QtQuick

// The short form of the metric card: always in the normal state.
KLMetricCard {
    visualState: KLComponentVisualState.normal
}
