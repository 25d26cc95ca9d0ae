import QtQuick
import QtQuick.Controls
import Kelvane

// The right-hand part of the window: the workspace background, the workspace within the window's
// margins (pinned to the top-left, scrolling above the footer while the footer is shown), and the
// footer docked along the bottom, sliding in and out.
Item {
    id: host

    required property ShellViewModel viewModel
    property int destination
    property bool showsGlobalFooter: false
    // Built while shown, and while hidden when what it would offer decides whether it shows.
    property bool buildsGlobalFooter: false
    property real workspaceTopPadding: 12
    property Component footerContent: null
    property bool buildsViewsAhead: false
    // The height the footer's tip takes above the footer while it is shown (card and gap).
    property real footerTipRoom: 0

    readonly property alias workspace: workspace
    readonly property alias footer: footer

    readonly property real footerSpacing: 8
    readonly property real pageBottomMargin: 24

    objectName: "workspaceHost"

    WorkspaceBackgroundGradient {
        anchors.fill: parent
        dark: Theme.isDark
    }

    // A change of a setting made on any screen that the settings file could not take.
    KLStatusBanner {
        id: settingsSaveBanner
        objectName: "settingsSaveFailureBanner"
        x: 24
        y: host.workspaceTopPadding
        width: host.width - 48
        visible: message !== ""
        tone: "warning"
        title: host.viewModel.settings.settingsSaveFailureTitle
        message: host.viewModel.settings.settingsSaveFailureMessage
    }

    // The page above the footer. The footer takes its room from the view, not from the page:
    // the workspace keeps the height it has without the footer, and the view scrolls over it by
    // the footer's height, so no list or map is squeezed out of sight.
    Flickable {
        id: pageScroller
        objectName: "workspacePageScroller"
        x: 24
        y: settingsSaveBanner.visible ? settingsSaveBanner.y + settingsSaveBanner.height + 8
                                      : host.workspaceTopPadding
        width: host.width - 48
        height: Math.max(0, host.height - y - host.pageBottomMargin - footerFrame.reservedHeight)
        clip: contentHeight > height
        contentWidth: width
        contentHeight: workspace.height
        interactive: contentHeight > height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "workspacePageScrollBar"
            parent: pageScroller.parent
            x: pageScroller.x + pageScroller.width + 6
            y: pageScroller.y
            height: pageScroller.height
            policy: pageScroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        // A control that takes the keyboard's focus is scrolled into the page's view, and above
        // the footer. After the change has settled, so that a list inside the page has scrolled
        // its row into its own view first.
        readonly property Item focusedItem: Window.activeFocusItem
        onFocusedItemChanged: Qt.callLater(revealFocusedItem)

        function revealFocusedItem() {
            const view = workspace.item;
            if (view !== null && view.scroller)
                ScrollReveal.reveal(focusedItem, view.scroller);
            ScrollReveal.reveal(focusedItem, pageScroller);
        }

        KelvaneWorkspace {
            id: workspace
            objectName: "workspace"
            width: pageScroller.width
            // A view that needs more height than a short window leaves (its fixed rows above a
            // list) says so, and the page scrolls over it.
            height: Math.max(pageScroller.height,
                             host.height - pageScroller.y - host.pageBottomMargin,
                             item !== null && item.minimumPageHeight !== undefined
                             ? item.minimumPageHeight : 0)
            viewModel: host.viewModel
            destination: host.destination
            buildsViewsAhead: host.buildsViewsAhead
            page: pageScroller
        }
    }

    Item {
        id: footerFrame

        readonly property bool shown: host.showsGlobalFooter && host.footerContent !== null
        readonly property real paddedHeight: footer.height + footer.y + 12
        // The band already free between the page and the footer counts towards the tip's room:
        // the page ends above the card, so that the card covers none of it.
        readonly property real freeBand: host.pageBottomMargin + host.footerSpacing + footer.y
        readonly property real tipRoom: Math.max(0, host.footerTipRoom - freeBand)
        readonly property real reservedHeight: shown ? paddedHeight + host.footerSpacing + tipRoom
                                                     : 0

        x: 0
        width: host.width
        height: paddedHeight
        y: shown ? host.height - paddedHeight : host.height
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Behavior on y {
            NumberAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.stateAnimationDuration
                easing.type: Easing.InOutQuad
            }
        }

        Loader {
            id: footer
            objectName: "globalFooter"
            x: 24
            y: 8
            width: host.width - 48
            active: host.buildsGlobalFooter
            sourceComponent: host.footerContent
        }
    }
}
