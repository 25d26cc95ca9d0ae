import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The Disk Map tab on its panel surface: the main column (header, breadcrumbs, metrics, map,
// root line) beside the details column when wide, above it and scrolling when compact, with the
// tab's coach mark over both. The workspace presenter holds the state; the tab presenter the
// texts and the arrangement.
PanelSurface {
    id: view

    required property ShellViewModel viewModel
    property Localizer localization: viewModel.localization
    // The Disk Analysis frame's tip about the map, shown here while the tab has none of its own;
    // its buttons go back to the frame. It is a tour of one tip, so it offers no Next.
    property OnboardingCoachMarkTip frameTip: null
    readonly property bool showsFrameTip: !workspace.hasCoachMark && frameTip !== null

    signal frameTipSkipped()
    signal frameTipFinished()

    readonly property alias workspace: workspace
    readonly property alias tab: tab

    objectName: "diskMapWorkspaceView"
    cornerRadius: 16
    visualState: "normal"

    DiskMapWorkspace {
        id: workspace
        scan: view.viewModel.scan
        onboarding: view.viewModel.onboarding
        settingsSlice: view.viewModel.settings
        localization: view.localization
        reduceMotion: Theme.reduceMotion
        dark: Theme.isDark
        detailsBelowMap: tab.isCompact
    }

    DiskMapTabPresenter {
        id: tab
        scan: view.viewModel.scan
        workspace: workspace
        localization: view.localization
        dark: Theme.isDark
        tabWidth: view.width
        tabHeight: view.height
    }

    Component.onCompleted: workspace.appeared()
    Component.onDestruction: workspace.disappeared()
    // Hidden and shown again with the kept Disk Analysis: its layouts are dropped while away.
    onVisibleChanged: visible ? workspace.appeared() : workspace.disappeared()

    contentItem: Flickable {
        id: scroller
        objectName: "diskMapScroller"
        clip: true
        contentWidth: width
        // Wide, the panel fits the window, except while the tip's room is open above the map:
        // the page is then that much taller and scrolls, so that the map keeps its size.
        readonly property bool scrolls: tab.isCompact || mainColumn.tipRoom > 0
        contentHeight: tab.isCompact ? coachMarkOverlay.height : height + mainColumn.tipRoom
        interactive: scrolls
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: scroller.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        // The tip lies over the scrolled content, so that it scrolls with the map.
        OnboardingCoachMarkOverlay {
            id: coachMarkOverlay
            objectName: "diskMapCoachMarkOverlay"
            width: scroller.width
            height: Math.max(scroller.height + (tab.isCompact ? 0 : mainColumn.tipRoom),
                             arrangement.implicitHeight + 36)
            placement: tab.coachMarkPlacement
            tip: workspace.hasCoachMark ? coachMarkTip : view.frameTip
            onSkip: view.showsFrameTip ? view.frameTipSkipped() : workspace.dismissCoachMark()
            onNext: view.showsFrameTip ? view.frameTipFinished() : workspace.dismissCoachMark()
            onDone: view.showsFrameTip ? view.frameTipFinished() : workspace.dismissCoachMark()
            onClose: view.showsFrameTip ? view.frameTipFinished() : workspace.dismissCoachMark()

            OnboardingCoachMarkTip {
                id: coachMarkTip
                coachMarkID: "diskMapInspect"
                anchorID: "diskMapInspect"
                title: workspace.coachMarkTitle
                body: workspace.coachMarkBody
                progressText: workspace.coachMarkProgressText
                skip: OnboardingCoachMarkAction {
                    role: "skip"
                    title: workspace.coachMarkSkipTitle
                }
                done: OnboardingCoachMarkAction {
                    role: "done"
                    title: workspace.coachMarkDoneTitle
                    isDefault: true
                }
                close: OnboardingCoachMarkAction {
                    role: "close"
                    title: workspace.coachMarkCloseTitle
                }
            }

            GridLayout {
                id: arrangement
                objectName: "diskMapArrangement"
                x: 18
                y: 18
                width: scroller.width - 36
                height: tab.isCompact ? implicitHeight : scroller.height - 36 + mainColumn.tipRoom
                columns: tab.isCompact ? 1 : 2
                columnSpacing: 16
                rowSpacing: 16

                // The column lays itself out inside a place of its own: laid out by the grid
                // directly, it kept the line heights of the script it was first laid out in after a
                // change of language, as the grid never asked it again.
                Item {
                    objectName: "diskMapMainPlace"
                    Layout.fillWidth: true
                    Layout.fillHeight: !tab.isCompact
                    Layout.minimumWidth: tab.isCompact ? 0 : 560
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: mainColumn.implicitWidth
                    implicitHeight: mainColumn.implicitHeight

                    DiskMapMainColumn {
                        id: mainColumn
                        anchors.fill: parent
                        viewModel: view.viewModel
                        workspace: workspace
                        tab: tab
                        compact: tab.isCompact
                        mapHeight: tab.mapHeight
                        coachMarkRoom: coachMarkOverlay.roomAboveAnchor("diskMapInspect")
                    }
                }

                DiskMapDetailsColumn {
                    id: detailsColumn
                    Layout.fillWidth: tab.isCompact
                    Layout.fillHeight: !tab.isCompact
                    Layout.preferredWidth: tab.isCompact ? -1 : 320
                    Layout.maximumWidth: tab.isCompact ? Number.POSITIVE_INFINITY : 320
                    Layout.minimumHeight: tab.isCompact ? 260 : 320
                    Layout.alignment: Qt.AlignTop
                    viewModel: view.viewModel
                    workspace: workspace
                    localization: view.localization
                    compact: tab.isCompact
                }
            }
        }
    }
}
