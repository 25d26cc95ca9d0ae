import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The tab's main column: header, subtitle and threshold caption, then with a map its
// breadcrumbs, metrics, the map itself (the coach mark's "diskMapInspect" anchor) and the root
// line; before any scan the no-snapshot state instead.
ColumnLayout {
    id: column

    required property ShellViewModel viewModel
    required property DiskMapWorkspace workspace
    required property DiskMapTabPresenter tab
    property bool compact: false
    property real mapHeight: 240
    // The height kept free above the map for the tip that points at it.
    property real coachMarkRoom: 0
    // The room open above the map now, which the page adds to its height.
    readonly property real tipRoom: mapPlace.room

    spacing: 12

    DiskMapHeader {
        Layout.fillWidth: true
        workspace: column.workspace
        tab: column.tab
    }

    Text {
        objectName: "diskMapSubtitle"
        Layout.fillWidth: true
        text: column.tab.subtitle
        font: Theme.calloutFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "diskMapThresholdCaption"
        Layout.fillWidth: true
        visible: column.tab.showsThresholdCaption
        text: column.tab.thresholdCaption
        font: Theme.caption2Font
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }

    DiskMapBreadcrumbBar {
        Layout.fillWidth: true
        visible: column.tab.hasRoot
        tab: column.tab
    }

    DiskMapMetricsRow {
        Layout.fillWidth: true
        visible: column.tab.hasRoot
        tab: column.tab
    }

    // The map's place in the column, with the inspect tip's room above the map, added to the
    // page, so that the card covers neither the figures nor the map and the map keeps its size. The room is kept inside the place rather than as a margin of it, since the
    // column does not lay its items out again when only a margin changes.
    Item {
        id: mapPlace
        objectName: "diskMapPlace"
        // Taken after the change that asked for it has settled: the map's move changes where
        // the card goes, which must not happen while the room itself is being worked out.
        readonly property real wantedRoom: Math.max(0, column.coachMarkRoom - column.spacing)
        property real room: 0
        onWantedRoomChanged: Qt.callLater(takeRoom)
        Component.onCompleted: takeRoom()

        function takeRoom() {
            room = wantedRoom;
        }

        visible: column.tab.hasRoot
        Layout.fillWidth: true
        Layout.fillHeight: !column.compact
        Layout.preferredHeight: column.compact ? column.mapHeight + room : -1
        Layout.minimumHeight: 220 + room

        Item {
            id: mapContainer
            objectName: "diskMapContainer"
            anchors.fill: parent
            anchors.topMargin: mapPlace.room
            OnboardingCoachMark.anchor: "diskMapInspect"

            SoftShadow {
                cornerRadius: 14
                radius: 14
                offsetY: 8
                color: Qt.rgba(0, 0, 0, 0.12)
            }

            DiskMapCanvasHost {
                anchors.fill: parent
                viewModel: column.viewModel
                workspace: column.workspace
                tab: column.tab
            }
        }
    }

    Text {
        objectName: "diskMapRootLine"
        Layout.fillWidth: true
        visible: column.tab.hasRoot
        text: column.tab.rootPathText
        font: Theme.captionFont
        color: Theme.secondaryLabel
        elide: Text.ElideMiddle
        maximumLineCount: 1
    }

    KLContentStateCard {
        objectName: "diskMapNoSnapshot"
        visible: !column.tab.hasRoot
        Layout.fillWidth: true
        Layout.minimumHeight: 460
        systemImage: column.tab.noSnapshotSymbol
        title: column.tab.noSnapshotTitle
        message: column.tab.noSnapshotMessage
    }

    Item {
        // Keeps the column's content at the top when the map is not there to fill it.
        visible: !column.tab.hasRoot && !column.compact
        Layout.fillHeight: true
    }
}
