import QtQuick
import Kelvane

// Hosts a screen's coach mark over its content: the items placed inside it form the screen,
// those marked with `OnboardingCoachMark.anchor` are the elements a tip can point at. While a
// tip is set, presented and not suppressed, its anchor is highlighted and its card placed beside
// it (or centred when the anchor is missing); the card is measured invisibly first. The
// presentation values start at those every screen passes. The card's buttons come back as the
// signals `skip`, `next`, `done` and `close`.
OnboardingCoachMarkAnchorScope {
    id: overlay

    default property alias contentData: contentLayer.data
    property OnboardingCoachMarkTip tip: null
    // An OnboardingCoachMarkPresenter.Placement case name: "automatic", "top", "bottom", ….
    property alias placement: presenter.placement
    property alias maxWidth: presenter.maxWidth
    property alias minWidth: presenter.minWidth
    property alias edgePadding: presenter.edgePadding
    property alias anchorGap: presenter.anchorGap
    property alias spotlightPadding: presenter.spotlightPadding
    property alias isPresented: presenter.isPresented
    property alias isSuppressed: presenter.isSuppressed
    property alias zIndex: presenter.zIndex

    // Whether a switch from one tip to another brings the new card and its anchor into the view
    // of the pages round them: for a tour whose next anchor lies further down a scrolled page.
    property bool revealsNextTip: false

    signal skip()
    signal next()
    signal done()
    signal close()

    // The last tip shown, kept while the card fades out after the tip is gone.
    property OnboardingCoachMarkTip shownTip: null
    property bool switchingTips: false
    readonly property bool showing: presenter.showsCoachMark

    anchorID: tip !== null ? tip.anchorID : ""
    onTipChanged: {
        if (tip !== null)
            shownTip = tip;
        beginTipSwitch();
    }
    // Measured after the change that triggered it has settled: the new size moves the card and
    // may change its height limit, which must not happen inside the change itself.
    onShowingChanged: Qt.callLater(measureCard)

    // The height a screen keeps free under the element that publishes `anchorName` while the
    // card is shown below it, so that the card covers none of the screen's content.
    function roomBelowAnchor(anchorName) {
        return tip !== null && tip.anchorID === anchorName ? presenter.roomBelowAnchor : 0;
    }

    // The same above the element, for a card shown above it.
    function roomAboveAnchor(anchorName) {
        return tip !== null && tip.anchorID === anchorName ? presenter.roomAboveAnchor : 0;
    }

    // The room a screen opens above or below the element that publishes `anchorName` for the
    // card before the card is placed there: its height with the gap and the edge margin. A screen
    // whose anchor would be scrolled away without that room opens it first.
    function roomForCard(anchorName) {
        return showing && tip !== null && tip.anchorID === anchorName
               ? card.implicitHeight + anchorGap + edgePadding : 0;
    }

    // The same room while the tip is set, shown or not yet: for a screen that keeps it before
    // the card may show there. It holds the card's whole height, which only its width decides:
    // the height it is cut to follows the room beside the anchor, so a room taken from it would
    // move the anchor and change again.
    function roomForTip(anchorName) {
        return tip !== null && tip.anchorID === anchorName
               ? card.contentHeight + anchorGap + edgePadding : 0;
    }

    // Whether the card, at its whole height, fits on a side of the anchor as the anchor lies now,
    // covering none of it: false while no anchor is in view.
    readonly property bool cardFitsBesideAnchor: hasAnchorFrame
                                                 && presenter.fitsBesideAnchor(
                                                     Qt.size(width, height), anchorFrame,
                                                     Qt.size(card.implicitWidth,
                                                             card.contentHeight))

    // The room a screen keeps above the element that publishes `anchorName` for a card asked
    // to show there: the card and its gap from the moment the tip is set, so that the card
    // finds its room ready rather than go to another side first, and the card's room once shown.
    function roomAboveAnchorForTip(anchorName) {
        return Math.max(roomAboveAnchor(anchorName), roomForTip(anchorName) - edgePadding);
    }

    // The card's whole height, not the one it is cut to: the layout chooses the side it fits.
    function measureCard() {
        if (showing)
            presenter.measureCard(card.implicitWidth, card.contentHeight);
    }

    OnboardingCoachMarkPresenter {
        id: presenter
        dark: Theme.isDark
        accent: Theme.accent
        containerWidth: overlay.width
        containerHeight: overlay.height
        hasAnchor: overlay.hasAnchorFrame
        anchorX: overlay.anchorFrame.x
        anchorY: overlay.anchorFrame.y
        anchorWidth: overlay.anchorFrame.width
        anchorHeight: overlay.anchorFrame.height
        hasContent: overlay.tip !== null
    }

    Item {
        id: contentLayer
        anchors.fill: parent
    }

    Item {
        id: coachMarkLayer
        objectName: "coachMarkLayer"
        anchors.fill: parent
        z: presenter.zIndex
        visible: overlay.showing || card.opacity > 0

        Item {
            id: spotlight
            objectName: "coachMarkSpotlight"
            visible: overlay.showing && presenter.showsSpotlight
            x: presenter.spotlightFrame.x
            y: presenter.spotlightFrame.y
            width: presenter.spotlightFrame.width
            height: presenter.spotlightFrame.height
            Accessible.ignored: true

            SoftShadow {
                cornerRadius: presenter.spotlightCornerRadius
                radius: 8
                offsetY: 2
                color: presenter.spotlightShadowColor
            }
            Rectangle {
                anchors.fill: parent
                radius: presenter.spotlightCornerRadius
                color: presenter.spotlightFillColor
            }
            RoundedOutline {
                cornerRadius: presenter.spotlightCornerRadius
                lineWidth: 2
                strokeColor: presenter.spotlightStrokeColor
            }
        }

        // The card where the layout puts it (not where an animation has it now) and its anchor:
        // what a switch brings into view.
        Item {
            id: tipExtent
            readonly property real cardTop: presenter.cardCenterY - card.height / 2
            readonly property real lowestEdge: Math.max(cardTop + card.height,
                                                        overlay.anchorFrame.y
                                                        + overlay.anchorFrame.height)
            x: 0
            width: overlay.width
            y: Math.min(cardTop, overlay.anchorFrame.y)
            height: lowestEdge - y
            onYChanged: overlay.revealTipWhileSwitching()
            onHeightChanged: overlay.revealTipWhileSwitching()
        }

        OnboardingCoachMarkSurface {
            id: card
            objectName: "coachMarkCard"
            readonly property bool shown: overlay.showing && presenter.isCardShown

            tip: overlay.shownTip
            minWidth: presenter.cardMinimumWidth
            maxWidth: presenter.cardMaximumWidth
            maxHeight: presenter.cardMaximumHeight
            tint: Theme.accent
            width: implicitWidth
            height: implicitHeight
            x: presenter.cardCenterX - width / 2
            y: presenter.cardCenterY - height / 2
            interactive: shown
            enabled: shown
            opacity: shown ? 1 : 0
            scale: shown || Theme.reduceMotion ? 1 : 0.98
            Accessible.ignored: !shown

            onImplicitWidthChanged: Qt.callLater(overlay.measureCard)
            onContentHeightChanged: Qt.callLater(overlay.measureCard)
            onSkip: overlay.skip()
            onNext: overlay.next()
            onDone: overlay.done()
            onClose: overlay.close()

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }
            Behavior on scale {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }
            Behavior on x {
                enabled: overlay.switchingTips && !Theme.reduceMotion
                SpringAnimation {
                    spring: 5
                    damping: 0.4
                }
            }
            Behavior on y {
                enabled: overlay.switchingTips && !Theme.reduceMotion
                SpringAnimation {
                    spring: 5
                    damping: 0.4
                }
            }
        }
    }

    // A switch from one tip to another moves the card with a spring; other moves (a resize,
    // a new measurement of the same tip) are immediate.
    Connections {
        target: overlay.tip
        function onOutputsChanged() {
            overlay.beginTipSwitch();
        }
    }
    property string lastAnimationKey: ""
    function beginTipSwitch() {
        const key = tip !== null ? tip.animationKey : "";
        if (key === lastAnimationKey)
            return;
        const switched = lastAnimationKey !== "" && key !== "";
        lastAnimationKey = key;
        if (switched && revealsNextTip)
            revealNextTip();
        if (!card.shown)
            return;
        switchingTips = true;
        switchEnd.restart();
    }
    Timer {
        id: switchEnd
        interval: 400
        onTriggered: overlay.switchingTips = false
    }

    // Brings the next tip into view in the pages round it once it is placed: after a switch, and
    // for a tour whose next tip is this overlay's first, handed over from another overlay's tip.
    function revealNextTip() {
        revealingTip = true;
        revealTipWhileSwitching();
    }

    // The new card is placed over a few passes (measured, then its room opened, which moves the
    // anchor), so it is brought into view after each, until the placement has rested a while.
    property bool revealingTip: false
    function revealTipWhileSwitching() {
        if (!revealingTip)
            return;
        revealEnd.restart();
        Qt.callLater(revealTip);
    }
    Timer {
        id: revealEnd
        interval: 300
        onTriggered: overlay.revealingTip = false
    }

    // Innermost page first: an outer page then scrolls to where the inner one shows the card.
    // (What does not scroll is left alone by the reveal.)
    function revealTip() {
        if (!showing || !hasAnchorFrame)
            return;
        revealInPages(tipExtent);
    }

    function revealInPages(item) {
        for (let page = overlay.parent; page !== null; page = page.parent)
            ScrollReveal.reveal(item, page);
    }

    // The keyboard on one of the card's buttons brings the whole card into view: a page scrolled
    // only as far as the button needs would show it without the tip's title and text. After the
    // reveals of the button itself, which then find it in view already.
    readonly property Item keyboardFocus: Window.activeFocusItem
    onKeyboardFocusChanged: {
        if (!card.shown)
            return;
        for (let item = keyboardFocus; item !== null; item = item.parent) {
            if (item === card) {
                Qt.callLater(revealInPages, card);
                return;
            }
        }
    }
}
