import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "TestHelpers.js" as Helpers

TestCase {
    id: testCase
    name: "DesignSystemCards"
    when: windowShown
    visible: true
    width: 1200
    height: 900

    Component {
        id: heroCard
        SystemDiskSpaceHeroCard {
            localization: TestLocalization
            width: 532
            totalBytes: 1e12
            freeBytes: 250e9
            freeRatio: 0.376
            tone: "warning"
        }
    }
    Component {
        id: panelSurface
        PanelSurface {
            cornerRadius: 14
            contentItem: Item {
                implicitWidth: 200
                implicitHeight: 80
            }
        }
    }
    Component {
        id: metricCard
        KLMetricCard {
            width: 240
            title: "Potential savings"
            value: "1.23\u00a0GB"
            tint: "teal"
        }
    }
    Component {
        id: contentState
        KLContentStateCard {
            width: 600
            systemImage: "info.circle.fill"
            title: "No analysis yet"
            message: "Run a scan to see findings."
        }
    }

    function findChild(item, name) {
        return Helpers.findChild(item, name);
    }

    function test_heroCardTextsAndBarSplit() {
        const card = createTemporaryObject(heroCard, testCase);
        TestFrames.render(card);
        compare(findChild(card, "heroHeadline").text, "250\u00a0GB free of 1\u00a0TB");
        compare(findChild(card, "heroPercentage").text, "38% available");
        const bar = findChild(card, "heroBar");
        compare(bar.width, 500);
        compare(bar.height, 8);
        fuzzyCompare(findChild(card, "heroUsed").width, 500 * 0.624, 1e-9);
        fuzzyCompare(findChild(card, "heroFree").x, 500 * 0.624, 1e-9);
        fuzzyCompare(findChild(card, "heroFree").width, 500 * 0.376, 1e-9);
        compare(findChild(card, "heroTrack").width, 500);
        compare(card.cornerRadius, 16);
        compare(findChild(card, "panelBorder").lineWidth, 1.25);
        compare(findChild(card, "heroFree").color, Theme.orange);
    }

    // A card narrower than its headline (a large text scale in a small window) wraps the
    // headline whole, and the bar ends at the card's edge.
    function test_heroCardWrapsItsHeadlineInsideANarrowCard() {
        const card = createTemporaryObject(heroCard, testCase, {width: 180});
        TestFrames.render(card);
        const headline = findChild(card, "heroHeadline");
        verify(headline.lineCount > 1, "the headline keeps one line of " + headline.implicitWidth);
        verify(headline.width <= 180 - 32, "the headline is " + headline.width + " wide");
        compare(findChild(card, "heroBar").width, 180 - 32);
    }

    function test_panelSurfaceAddsNoSizeAndDimsWhenDisabled() {
        const surface = createTemporaryObject(panelSurface, testCase);
        compare(surface.width, 200);
        compare(surface.height, 80);
        const border = findChild(surface, "panelBorder");
        compare(border.lineWidth, 1);
        compare(border.x, -0.5);
        surface.visualState = "focused";
        compare(border.lineWidth, 1.25);
        compare(border.x, -0.625);
        surface.visualState = "disabled";
        tryCompare(surface, "opacity", 0.58);
    }

    // A live rate keeps to one line of its narrowest card in every language: the figure
    // shrinks to fit instead of wrapping.
    function test_aLiveFigureFitsOneLineOfTheNarrowestCard_data() {
        const figure = "1,367,261";
        return ["%@ items/s", "%@ Elemente/s", "%@ elementos/s", "%@ éléments/s", "%@ 項目/秒",
                "초당 %@개 항목", "%@ itens/s", "%@ шт./с", "%@ 个项目/秒"].map(format => ({
                    tag: format, value: format.replace("%@", figure)}));
    }

    function test_aLiveFigureFitsOneLineOfTheNarrowestCard(row) {
        const card = createTemporaryObject(metricCard, testCase, {width: 180, value: row.value,
                                                                  keepsValueOnOneLine: true});
        const value = findChild(card, "metricValue");
        compare(value.lineCount, 1);
        verify(!value.truncated, "the figure is cut");
        verify(value.contentWidth <= value.width + 0.5, value.contentWidth + " in " + value.width);
        verify(value.font.pixelSize >= value.minimumPixelSize);
    }

    function test_metricCardShowsItsSpinnerOnlyWhileLoading() {
        const card = createTemporaryObject(metricCard, testCase);
        const spinner = findChild(card, "metricLoadingIndicator");
        verify(!spinner.visible);
        card.visualState = "loading";
        verify(spinner.visible);
        compare(spinner.x + spinner.width, card.width - 8);
        compare(spinner.y, 8);
        compare(findChild(card, "metricValue").maximumLineCount, 2);
        compare(findChild(card, "metricTitle").text, "Potential savings");
        card.visualState = "disabled";
        tryCompare(card, "opacity", 0.56);
        compare(findChild(card, "metricContent").Accessible.name, "Potential savings");
    }

    function test_contentStateCardIsAtLeast212High() {
        const card = createTemporaryObject(contentState, testCase);
        compare(card.width, 600);
        compare(card.height, 212);
        compare(findChild(card, "contentStateTitle").text, "No analysis yet");
        const symbol = findChild(card, "contentStateSymbol");
        verify(symbol.isAvailable);
        compare(symbol.iconName, "dialog-information-symbolic");
        compare(findChild(card, "contentStateContent").Accessible.description,
                "Run a scan to see findings.");
    }

    function test_themeFollowsTheSystemUnlessForced() {
        const before = Theme.systemPrefersDark;
        Theme.systemPrefersDark = true;
        verify(Theme.isDark);
        Theme.systemPrefersDark = false;
        verify(!Theme.isDark);
        Theme.systemPrefersDark = before;
    }
}
