import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The card of a coach mark: title and close button, the explanation, the tour progress and the
// footer buttons (Skip, Next, Done), on a rounded, outlined and shadowed panel. Its size is its
// content's, kept between `minWidth` and `maxWidth` and, when `maxHeight` is finite, no taller
// than it: the whole content then scrolls. Each press is reported by the signal of its role;
// the close button and Escape report `close`, Return presses the default button.
Item {
    id: surface

    // Without a tip (also while the card is taken apart) the card is empty.
    property OnboardingCoachMarkTip tip: null
    property real minWidth: 0
    property real maxWidth: Infinity
    property real maxHeight: Infinity
    property color tint: Theme.accent
    // False while the card is laid out but not shown: its keys are then off.
    property bool interactive: true

    signal skip()
    signal next()
    signal done()
    signal close()

    readonly property real padding: 16

    implicitWidth: Math.min(Math.max(stack.implicitWidth + 2 * padding, minWidth), maxWidth)
    implicitHeight: presenter.isHeightCapped ? Math.min(contentHeight, maxHeight) : contentHeight
    readonly property real contentHeight: stack.implicitHeight + 2 * padding

    Accessible.role: Accessible.Grouping
    Accessible.name: surface.tip ? surface.tip.cardAccessibilityLabel : ""
    Accessible.description: surface.tip ? surface.tip.cardAccessibilityHint : ""

    OnboardingCoachMarkSurfacePresenter {
        id: presenter
        dark: Theme.isDark
        tint: surface.tint
        maxHeight: surface.maxHeight
        showsProgress: surface.tip ? surface.tip.showsProgress : false
        progressWidth: progressLabel.implicitWidth
        skipWidth: skipButton.visible ? skipButton.implicitWidth : 0
        nextWidth: nextButton.visible ? nextButton.implicitWidth : 0
        doneWidth: doneButton.visible ? doneButton.implicitWidth : 0
        footerWidth: stack.width
    }

    SoftShadow {
        cornerRadius: 14
        radius: 22
        offsetY: 12
        color: presenter.shadowColor
    }
    Rectangle {
        objectName: "coachMarkFill"
        anchors.fill: parent
        radius: 14
        color: presenter.fillColor

        RoundedOutline {
            objectName: "coachMarkOutline"
            cornerRadius: 14
            lineWidth: 1.2
            strokeColor: presenter.outlineColor
        }
    }

    Flickable {
        id: scroller
        objectName: "coachMarkScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: surface.contentHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: stack
            x: surface.padding
            y: surface.padding
            width: scroller.width - 2 * surface.padding
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    objectName: "coachMarkTitle"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: surface.tip ? surface.tip.title : ""
                    font: presenter.titleFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Item {
                    Layout.minimumWidth: 8
                    Layout.preferredWidth: 8
                }
                Button {
                    id: closeButton
                    objectName: "coachMarkClose"
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 26
                    implicitHeight: 26
                    padding: 0
                    focusPolicy: Qt.NoFocus
                    background: Rectangle {
                        radius: 13
                        color: presenter.closeDiscColor
                    }
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "xmark"
                            size: 12
                            color: Theme.secondaryLabel
                        }
                    }
                    ToolTip.visible: hovered && ToolTip.text.length > 0
                    ToolTip.text: surface.tip ? surface.tip.closeTitle : ""
                    Accessible.name: surface.tip ? surface.tip.closeAccessibilityLabel : ""
                    Accessible.description: surface.tip ? surface.tip.closeAccessibilityHint : ""
                    onClicked: surface.close()
                }
            }
            Text {
                objectName: "coachMarkBody"
                Layout.fillWidth: true
                text: surface.tip ? surface.tip.body : ""
                font: presenter.bodyFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
                Accessible.name: text
            }
            GridLayout {
                id: footer
                objectName: "coachMarkFooter"
                Layout.fillWidth: true
                Layout.topMargin: 2
                implicitWidth: presenter.wideFooterWidth
                columns: presenter.usesWideFooter ? 3 : 1
                columnSpacing: presenter.footerSpacing
                rowSpacing: presenter.footerSpacing

                Text {
                    id: progressLabel
                    objectName: "coachMarkProgress"
                    Layout.maximumWidth: footer.width
                    visible: surface.tip ? surface.tip.showsProgress : false
                    text: surface.tip ? surface.tip.progressText : ""
                    font: presenter.progressFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.name: surface.tip ? surface.tip.progressAccessibilityLabel : ""
                    Accessible.description: text
                }
                Item {
                    visible: presenter.usesWideFooter
                    Layout.fillWidth: true
                    Layout.minimumWidth: presenter.footerSpacing
                }
                GridLayout {
                    objectName: "coachMarkButtons"
                    columns: presenter.usesWideFooter ? 3 : 1
                    columnSpacing: presenter.footerSpacing
                    rowSpacing: presenter.footerSpacing

                    CoachMarkFooterButton {
                        id: skipButton
                        objectName: "coachMarkSkip"
                        coachMarkAction: surface.tip ? surface.tip.skip : null
                        keysEnabled: surface.interactive
                        maximumWidth: footer.width
                        onActivated: surface.skip()
                    }
                    CoachMarkFooterButton {
                        id: nextButton
                        objectName: "coachMarkNext"
                        coachMarkAction: surface.tip ? surface.tip.next : null
                        keysEnabled: surface.interactive
                        maximumWidth: footer.width
                        onActivated: surface.next()
                    }
                    CoachMarkFooterButton {
                        id: doneButton
                        objectName: "coachMarkDone"
                        coachMarkAction: surface.tip ? surface.tip.done : null
                        keysEnabled: surface.interactive
                        maximumWidth: footer.width
                        onActivated: surface.done()
                    }
                }
            }
        }
    }

    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: surface.interactive && surface.visible
        onActivated: surface.close()
    }
}
