import QtQuick
import QtQuick.Controls
import Kelvane

ApplicationWindow {
    id: window

    required property ShellViewModel viewModel
    required property UpdaterController updater

    minimumWidth: content.item ? content.item.minimumWidth : 0
    minimumHeight: content.item ? content.item.minimumHeight : 0
    visible: true
    title: "Kelvane"

    // 1440 × 900, or what the screen holds with the frame where it is smaller (as a 1600 × 1000
    // screen does at 150 %).
    WindowScreenFit {
        id: screenFit
        window: window
        preferredSize: Qt.size(1440, 900)
    }

    // The theme's colours for every control the design system does not draw itself (a dialog's
    // surface and buttons, a progress bar's track, the scroll bars), so none stays light in the
    // dark scheme.
    palette {
        window: Theme.controlBackground
        windowText: Theme.primaryLabel
        base: Theme.controlBackground
        alternateBase: Theme.highlightFill
        text: Theme.primaryLabel
        placeholderText: Theme.secondaryLabel
        button: Qt.tint(Theme.controlBackground, Theme.separator)
        buttonText: Theme.primaryLabel
        brightText: "white"
        highlight: Theme.accentFill
        highlightedText: "white"
        link: Theme.accent
        toolTipBase: Theme.controlBackground
        toolTipText: Theme.primaryLabel
        light: Theme.controlBackground
        midlight: Qt.tint(Theme.controlBackground, Theme.separator)
        mid: Theme.secondaryLabel
        dark: Theme.secondaryLabel
    }

    // In the theme's colours, so that it follows the dark scheme as the content does.
    menuBar: MenuBar {
        objectName: "windowMenuBar"

        delegate: MenuBarItem {
            id: menuBarItem

            contentItem: Text {
                text: menuBarItem.text
                font: Theme.subheadlineFont
                color: Theme.primaryLabel
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: menuBarItem.highlighted ? Theme.highlightFill : "transparent"
            }
        }
        background: Rectangle {
            implicitHeight: 28
            color: Theme.controlBackground

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.separator
            }
        }

        KLMenu {
            title: "Kelvane"

            KLMenuItem {
                text: window.updater.checkForUpdatesTitle
                onTriggered: window.updater.checkForUpdates()
            }
        }
    }

    // A window smaller than the layout's minimum (one the desktop makes smaller than the screen
    // allows) scrolls over the layout instead of squeezing it. Not draggable: the map and the
    // lists take drags. The wheel scrolls it where no view inside takes the turn (the sidebar, a page at its end);
    // sideways, or with Shift, it scrolls across.
    Flickable {
        id: scroller

        objectName: "rootShellScroller"
        anchors.fill: parent
        interactive: false
        clip: true

        function scrollBy(dx, dy) {
            contentX = Math.max(0, Math.min(contentWidth - width, contentX + dx));
            contentY = Math.max(0, Math.min(contentHeight - height, contentY + dy));
        }

        WheelHandler {
            objectName: "rootShellWheel"
            target: null
            enabled: scroller.contentWidth > scroller.width
                     || scroller.contentHeight > scroller.height
            onWheel: event => {
                // One notch (120) moves three lines of 20.
                const shifted = (event.modifiers & Qt.ShiftModifier) !== 0;
                const across = event.angleDelta.x + (shifted ? event.angleDelta.y : 0);
                const down = shifted ? 0 : event.angleDelta.y;
                scroller.scrollBy(-across / 2, -down / 2);
            }
        }
        contentWidth: content.width
        contentHeight: content.height
        // Shown for as long as there is more to see, so the user can tell that it scrolls.
        ScrollBar.horizontal: ScrollBar {
            objectName: "rootShellHorizontalScrollBar"
            policy: scroller.contentWidth > scroller.width ? ScrollBar.AlwaysOn
                                                           : ScrollBar.AlwaysOff
        }
        ScrollBar.vertical: ScrollBar {
            objectName: "rootShellVerticalScrollBar"
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn
                                                             : ScrollBar.AlwaysOff
        }

        // Rebuilt whole when the interface language changes, so every text is looked up again.
        Loader {
            id: content

            objectName: "rootShellLoader"
            width: Math.max(scroller.width, item ? item.layoutMinimumWidth : 0)
            // The layout's minimum is the window's; the menu bar takes its part of it.
            height: Math.max(scroller.height,
                             item ? item.layoutMinimumHeight - window.menuBar.height : 0)
            sourceComponent: rootShell
        }
    }

    Component {
        id: rootShell

        RootShellView {
            viewModel: window.viewModel
            availableScreenSize: Qt.size(screenFit.fittedWidth, screenFit.fittedHeight)
            buildsViewsAhead: true
        }
    }

    Connections {
        target: window.viewModel.settings

        function onAppLanguagePreferenceChanged() {
            content.active = false
            content.active = true
        }
    }

    Connections {
        target: window.updater

        function onCheckFinished() {
            updateCheckResult.open()
        }
    }

    Dialog {
        id: updateCheckResult

        objectName: "updateCheckDialog"
        anchors.centerIn: parent
        width: 480
        modal: true
        title: window.updater.checkForUpdatesTitle
        standardButtons: Dialog.Ok
        // The keyboard's focus moves into the dialog, so Escape and Return act on it, and goes
        // back where it was when the dialog closes.
        focus: true
        onOpened: standardButton(Dialog.Ok).forceActiveFocus(Qt.TabFocusReason)

        readonly property KLFocusReturn focusReturn: KLFocusReturn {
            popup: updateCheckResult
        }

        Label {
            width: parent.width
            text: window.updater.lastCheckMessage
            wrapMode: Text.WordWrap
        }
    }
}
