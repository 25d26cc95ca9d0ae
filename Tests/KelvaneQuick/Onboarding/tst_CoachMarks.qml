import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/TestHelpers.js" as Helpers

TestCase {
    id: testCase
    name: "CoachMarks"
    when: windowShown
    visible: true
    width: 600
    height: 400

    Component {
        id: tipComponent

        OnboardingCoachMarkTip {
            title: "Choose what to scan"
            body: "Pick your home folder, the developer folder or any folder you like."
            progressText: "Tip 1 of 4"
            skip: OnboardingCoachMarkAction { role: "skip"; title: "Skip" }
            next: OnboardingCoachMarkAction { role: "next"; title: "Next"; isDefault: true }
            close: OnboardingCoachMarkAction { role: "close"; title: "Close" }
        }
    }
    Component {
        id: surfaceComponent

        OnboardingCoachMarkSurface {
            minWidth: 250
            maxWidth: 340
        }
    }
    Component {
        id: overlayComponent

        OnboardingCoachMarkOverlay {
            width: 600
            height: 400

            Rectangle {
                x: 40
                y: 40
                width: 100
                height: 30
                color: "lightgray"
                OnboardingCoachMark.anchor: "topAnchor"
            }
            Item {
                x: 40
                y: 300
                width: 100
                height: 30

                Rectangle {
                    anchors.fill: parent
                    color: "lightgray"
                    OnboardingCoachMark.anchor: "bottomAnchor"
                }
            }
        }
    }
    // The overlay as a page a short window scrolls.
    Component {
        id: scrolledOverlayComponent

        Flickable {
            width: 600
            height: 160
            contentWidth: width
            contentHeight: 400

            OnboardingCoachMarkOverlay {
                width: 600
                height: 400

                Rectangle {
                    x: 40
                    y: 20
                    width: 100
                    height: 30
                    color: "lightgray"
                    OnboardingCoachMark.anchor: "topAnchor"
                }
            }
        }
    }
    SignalSpy {
        id: spy
    }

    function findChild(item, name) {
        return Helpers.findChild(item, name);
    }

    function makeTip(properties) {
        return createTemporaryObject(tipComponent, testCase, properties || {});
    }

    function test_cardShowsItsTextsAndReportsEachButton() {
        const tip = makeTip();
        const card = createTemporaryObject(surfaceComponent, testCase, {tip: tip});
        TestFrames.render(card);
        compare(findChild(card, "coachMarkTitle").text, "Choose what to scan");
        compare(findChild(card, "coachMarkProgress").visible, true);
        compare(card.width, 340);
        verify(findChild(card, "coachMarkSkip").visible);
        verify(findChild(card, "coachMarkNext").highlighted);
        verify(!findChild(card, "coachMarkDone").visible);

        const presses = [["coachMarkSkip", "skip"], ["coachMarkNext", "next"],
                         ["coachMarkClose", "close"]];
        for (const [button, signalName] of presses) {
            spy.clear();
            spy.target = card;
            spy.signalName = signalName;
            mouseClick(findChild(card, button));
            compare(spy.count, 1, signalName);
        }
        spy.clear();
        spy.signalName = "close";
        keyClick(Qt.Key_Escape);
        compare(spy.count, 1, "Escape closes");
        spy.clear();
        spy.signalName = "next";
        keyClick(Qt.Key_Return);
        compare(spy.count, 1, "Return presses the default button");
    }

    function test_disabledDefaultButtonIsProminentButNotPressable() {
        const tip = makeTip();
        tip.next.isEnabled = false;
        const card = createTemporaryObject(surfaceComponent, testCase, {tip: tip});
        TestFrames.render(card);
        const next = findChild(card, "coachMarkNext");
        verify(next.highlighted);
        verify(!next.enabled);
        spy.clear();
        spy.target = card;
        spy.signalName = "next";
        mouseClick(next);
        keyClick(Qt.Key_Return);
        compare(spy.count, 0);
    }

    function test_emptyProgressAndOnlyCloseLeaveAnEmptyFooter() {
        const tip = makeTip({progressText: "", skip: null, next: null});
        const card = createTemporaryObject(surfaceComponent, testCase, {tip: tip});
        TestFrames.render(card);
        verify(!findChild(card, "coachMarkProgress").visible);
        verify(!findChild(card, "coachMarkSkip").visible);
        verify(!findChild(card, "coachMarkNext").visible);
        compare(tip.cardAccessibilityValue, tip.body);
        verify(findChild(card, "coachMarkClose").visible);
    }

    function test_longButtonTitlesWrapTheFooterUnderTheProgress() {
        const tip = makeTip();
        tip.skip.title = "Skip every remaining tip";
        tip.next.title = "Show me the next tip";
        const card = createTemporaryObject(surfaceComponent, testCase, {tip: tip});
        TestFrames.render(card);
        const progress = findChild(card, "coachMarkProgress");
        const skip = findChild(card, "coachMarkSkip");
        const next = findChild(card, "coachMarkNext");
        const footer = findChild(card, "coachMarkFooter");
        const progressBottom = progress.mapToItem(footer, 0, progress.height).y;
        verify(skip.mapToItem(footer, 0, 0).y >= progressBottom, "buttons below the progress");
        verify(next.mapToItem(footer, 0, 0).y >= skip.mapToItem(footer, 0, skip.height).y,
               "one under the other");
        compare(skip.mapToItem(footer, 0, 0).x, 0);

        tip.skip.title = "Skip";
        tip.next.title = "Next";
        TestFrames.render(card);
        compare(skip.mapToItem(footer, 0, 0).y, next.mapToItem(footer, 0, 0).y);
    }

    function test_tallContentScrollsWithinTheMaximumHeight() {
        const tip = makeTip({body: "A long explanation. ".repeat(60)});
        const card = createTemporaryObject(surfaceComponent, testCase,
                                           {tip: tip, maxHeight: 160});
        TestFrames.render(card);
        compare(card.height, 160);
        const scroller = findChild(card, "coachMarkScroller");
        verify(scroller.contentHeight > 160);
        verify(scroller.interactive);
        const unbounded = createTemporaryObject(surfaceComponent, testCase, {tip: tip});
        verify(unbounded.height > 160);
        verify(!findChild(unbounded, "coachMarkScroller").interactive);
    }

    function test_titleKeepsToThreeLines() {
        const tip = makeTip({title: "A very long heading that goes on and on. ".repeat(8)});
        const card = createTemporaryObject(surfaceComponent, testCase, {tip: tip});
        TestFrames.render(card);
        const title = findChild(card, "coachMarkTitle");
        compare(title.lineCount, 3);
        verify(title.truncated);
    }

    function cardRectIn(overlay) {
        const card = findChild(overlay, "coachMarkCard");
        return {card: card, x: card.x, y: card.y, width: card.width, height: card.height};
    }

    function showOverlay(anchorID) {
        const tip = makeTip({anchorID: anchorID});
        const overlay = createTemporaryObject(overlayComponent, testCase, {tip: tip});
        const card = findChild(overlay, "coachMarkCard");
        tryCompare(card, "opacity", 1);
        return overlay;
    }

    function test_overlayPlacesTheCardBelowAboveOrCentred() {
        const below = cardRectIn(showOverlay("topAnchor"));
        compare(below.y, 40 + 30 + 12, "below the anchor");
        compare(below.x, 18, "pushed inside the left margin");

        const above = cardRectIn(showOverlay("bottomAnchor"));
        compare(above.y + above.height, 300 - 12, "above the anchor");

        const overlay = showOverlay("nobodyPublishesThis");
        const centred = cardRectIn(overlay);
        compare(centred.x + centred.width / 2, 300);
        compare(centred.y + centred.height / 2, 200);
        verify(!findChild(overlay, "coachMarkSpotlight").visible);
    }

    function test_overlayHighlightsTheAnchorAndPassesItsButtonsOn() {
        const overlay = showOverlay("topAnchor");
        const spotlight = findChild(overlay, "coachMarkSpotlight");
        verify(spotlight.visible);
        compare(Qt.rect(spotlight.x, spotlight.y, spotlight.width, spotlight.height),
                Qt.rect(33, 33, 114, 44));
        spy.clear();
        spy.target = overlay;
        spy.signalName = "skip";
        mouseClick(findChild(overlay, "coachMarkSkip"));
        compare(spy.count, 1);
    }

    function test_overlayShowsNothingUnlessPresented() {
        const overlay = showOverlay("topAnchor");
        const card = findChild(overlay, "coachMarkCard");
        overlay.isSuppressed = true;
        tryCompare(card, "opacity", 0);
        verify(!card.enabled);
        verify(!findChild(overlay, "coachMarkSpotlight").visible);
        overlay.isSuppressed = false;
        tryCompare(card, "opacity", 1);
        overlay.tip = null;
        tryCompare(card, "opacity", 0);
    }

    function test_laterAnchorOfAnIdWins() {
        const overlay = showOverlay("topAnchor");
        const second = Qt.createQmlObject(
            'import QtQuick; import Kelvane; Rectangle { x: 300; y: 200; width: 80; height: 40; '
            + 'OnboardingCoachMark.anchor: "topAnchor" }', overlay);
        tryCompare(overlay, "anchorFrame", Qt.rect(300, 200, 80, 40));
        second.destroy();
        tryCompare(overlay, "anchorFrame", Qt.rect(40, 40, 100, 30));
    }

    // An anchor complete before its ancestors join the scope, as an asynchronous loader builds
    // a screen ahead, is found once they do.
    function test_anchorBuiltOutsideTheScopeIsFoundOnceItJoins() {
        const overlay = showOverlay("lateAnchor");
        verify(!overlay.hasAnchorFrame);
        const group = Qt.createQmlObject(
            'import QtQuick; import Kelvane; Item { x: 200; y: 100; width: 80; height: 40; '
            + 'Rectangle { anchors.fill: parent; OnboardingCoachMark.anchor: "lateAnchor" } }',
            testCase);
        group.parent = null;
        wait(50);
        group.parent = overlay;
        tryVerify(() => overlay.hasAnchorFrame);
        compare(overlay.anchorFrame, Qt.rect(200, 100, 80, 40));
        group.destroy();
    }

    function test_switchingTipsSpringsUnlessMotionIsReduced_data() {
        return [{tag: "spring", reduceMotion: false}, {tag: "reduced", reduceMotion: true}];
    }

    function test_switchingTipsSpringsUnlessMotionIsReduced(row) {
        const before = Theme.reduceMotion;
        Theme.reduceMotion = row.reduceMotion;
        const overlay = showOverlay("topAnchor");
        const card = findChild(overlay, "coachMarkCard");
        overlay.tip = makeTip({anchorID: "bottomAnchor", title: "Then this one"});
        const target = 300 - 12 - card.height;
        if (row.reduceMotion)
            compare(card.y, target);
        else
            verify(card.y < target, "still on its way");
        tryCompare(card, "y", target);
        Theme.reduceMotion = before;
    }

    // The keyboard on a button of a card scrolled partly out of the page shows the whole card,
    // not the button alone without the tip's title and text.
    function test_theKeyboardOnACardButtonShowsTheWholeCard() {
        const page = createTemporaryObject(scrolledOverlayComponent, testCase);
        const overlay = page.contentItem.children[0];
        overlay.tip = makeTip({anchorID: "topAnchor"});
        const card = findChild(overlay, "coachMarkCard");
        tryCompare(card, "opacity", 1);
        page.contentY = page.contentHeight - page.height;
        verify(card.y < page.contentY, "the card's top is out of view");
        findChild(overlay, "coachMarkSkip").forceActiveFocus(Qt.TabFocusReason);
        tryVerify(() => card.y >= page.contentY
                        && card.y + card.height <= page.contentY + page.height, 2000,
                  "the card lies at " + card.y + "…" + (card.y + card.height) + ", the view at "
                  + page.contentY + "…" + (page.contentY + page.height));
    }
}
