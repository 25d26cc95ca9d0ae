import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/LayoutChecks.js" as LayoutChecks
import "../DesignSystem/Languages.js" as Languages

// The Settings screen in its states: default, Russian, Advanced open and the feedback sheet at
// its limit; its texts and enabling, every text looked up again when the language changes on
// the screen, no overlaps or cut-off texts at 1120×720 and 1440×900; screenshots
// settings-<state>-<size>-<scheme>.png.
TestCase {
    id: testCase
    name: "SettingsView"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    Component {
        id: page

        Item {
            property alias view: view

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            SettingsView {
                id: view
                anchors.fill: parent
                anchors.margins: 18
                viewModel: RootShellFixture.makeViewModel()
            }
        }
    }

    function makePage(width, height) {
        return createTemporaryObject(page, testCase, {width: width, height: height});
    }

    function item(view, name) {
        const found = findChild(view, name);
        verify(found !== null, name);
        return found;
    }

    // Scrolls the screen so that the item can be clicked.
    function reveal(view, name) {
        const target = item(view, name);
        const scroller = item(view, "settingsScroller");
        const y = target.mapToItem(scroller.contentItem, 0, 0).y;
        scroller.contentY = Math.max(0, Math.min(y - 100, scroller.contentHeight - scroller.height));
        TestFrames.render(view);
        return target;
    }

    function shown(view, name) {
        const found = item(view, name);
        return found.text !== undefined ? found.text : found.value;
    }

    // Every text the screen shows, in the order of its items.
    function visibleTexts(root) {
        const texts = [];
        const visit = node => {
            if (!node || node.visible === false)
                return;
            if (typeof node.text === "string" && node.text !== "")
                texts.push(node.text);
            const children = node.children;
            for (let index = 0; children !== undefined && index < children.length; ++index)
                visit(children[index]);
        };
        visit(root);
        return texts;
    }

    function arrange(view, state) {
        const viewModel = view.viewModel;
        SettingsFixture.showUsage(viewModel);
        SettingsFixture.showAnalytics(viewModel, "fallback_only", false, 3);
        if (state === "russian")
            viewModel.settings.appLanguagePreference = "ru";
        if (state === "advanced")
            view.isAdvancedSettingsExpanded = true;
        if (state === "sheetAtLimit") {
            SettingsFixture.showCrashReporting(viewModel, true, true);
            view.isCrashReportFeedbackFormShown = true;
            view.crashReportFeedbackMessage = "é".repeat(2001);
        }
        TestFrames.render(view);
    }

    function test_theDefaultScreen() {
        const view = makePage(1440, 900).view;
        TestFrames.render(view);
        compare(item(view, "settingsTitleBlock").title, "Settings");
        compare(item(view, "settingsPlatformCard").message,
                "Linux (Debian 12 or later) • Qt 6.4 • C++20");
        compare(item(view, "settingsThemeCard").value, "System");
        compare(item(view, "settingsLanguageCard").value, "System (Recommended)");
        compare(item(view, "settingsLastScanCard").value, "n/a");
        compare(item(view, "settingsEffectiveLocaleRow").value, "en");
        compare(item(view, "settingsOperationLogRow").value, "0");
        verify(!item(view, "settingsResetMetricsButton").enabled);
        verify(!item(view, "settingsClearOperationLogButton").enabled);
        verify(item(view, "settingsCopyAnalyticsButton").enabled);
        compare(item(view, "settingsCrashDeliveryRow").value, "Unavailable");
        verify(!item(view, "settingsSendFeedbackButton").enabled);
        verify(!item(view, "settingsSendTestErrorButton").enabled);
        verify(!item(view, "settingsReviewBlock").visible, "this build names no store page");
        verify(!item(view, "settingsAnalyticsBanner").visible);
        verify(!item(view, "settingsAdvancedContent").visible, "Advanced starts folded");
        verify(shown(view, "settingsFooter").startsWith("Kelvane "));
    }

    function test_statesChangeRowsAndEnabling() {
        const view = makePage(1440, 900).view;
        arrange(view, "default");
        compare(item(view, "settingsAnalyticsBackendRow").value, "Local Fallback Only");
        compare(item(view, "settingsRemoteDeliveryRow").value, "Unavailable (local fallback only)");
        compare(item(view, "settingsStoredEventsRow").value, "3");
        compare(item(view, "settingsLastEventRow").value, "App opened");
        verify(item(view, "settingsClearAnalyticsButton").enabled);
        compare(item(view, "settingsScansStartedCard").value, "12");
        verify(item(view, "settingsResetMetricsButton").enabled);
        SettingsFixture.showCrashReporting(view.viewModel, false, false);
        compare(item(view, "settingsCrashDeliveryRow").value, "Off");
        SettingsFixture.showCrashReporting(view.viewModel, true, true);
        compare(item(view, "settingsCrashDeliveryRow").value, "Active");
        verify(item(view, "settingsSendFeedbackButton").enabled);
        mouseClick(reveal(view, "settingsThemeOption2"));
        compare(view.viewModel.settings.appAppearancePreference, 2);
        compare(item(view, "settingsAppearanceSubtitle").text, "Always use dark appearance.");
        view.viewModel.settings.appAppearancePreference = "system";
    }

    // A page that stays on screen while the language changes shows what a page made afterwards
    // shows, text for text; the Russian ones come from its catalogue.
    function test_theLanguageSwitchRewordsEveryTextAtOnce() {
        const live = makePage(1440, 900).view;
        arrange(live, "default");
        live.isAdvancedSettingsExpanded = true;
        const english = visibleTexts(live);
        live.viewModel.settings.appLanguagePreference = "ru";
        TestFrames.render(live);
        const russian = visibleTexts(live);
        compare(item(live, "settingsEffectiveLocaleRow").value, "ru");
        compare(item(live, "settingsLanguageCard").value, "Русский");
        compare(item(live, "settingsTipsSwitch").text, "Показывать подсказки знакомства");
        compare(item(live, "settingsResetOnboardingButton").text, "Сбросить знакомство");
        compare(item(live, "settingsReviewTitle").text, "Оценка");
        compare(item(live, "settingsReviewButton").text, "Написать отзыв");

        const fresh = makePage(1440, 900).view;
        fresh.viewModel.settings.appLanguagePreference = "ru";
        arrange(fresh, "default");
        fresh.isAdvancedSettingsExpanded = true;
        TestFrames.render(fresh);
        const expected = visibleTexts(fresh);
        compare(russian.length, expected.length);
        for (let index = 0; index < expected.length; ++index)
            compare(russian[index], expected[index], "text " + index + " was \"" + english[index]
                    + "\"");
        verify(russian.filter((text, index) => text !== english[index]).length >= 6);
    }

    function test_theAdvancedSectionWritesTheDiskMapValues() {
        const view = makePage(1440, 900).view;
        arrange(view, "advanced");
        verify(item(view, "settingsAdvancedContent").visible);
        compare(shown(view, "settingsDetailValue"), ">=0.2%");
        compare(shown(view, "settingsGapValue"), "10.0x");
        verify(!item(view, "settingsBudgetUpButton").enabled, "turbo off holds the budget");
        compare(shown(view, "settingsBudgetText"), "Largest node budget: 4,000");
        mouseClick(reveal(view, "settingsTurboSwitch"));
        compare(view.viewModel.scan.turboColdModeEnabled, true);
        mouseClick(reveal(view, "settingsBudgetUpButton"));
        compare(shown(view, "settingsBudgetText"), "Largest node budget: 4,500");
        mouseClick(reveal(view, "settingsCutStyleMedium"));
        compare(view.topLevelCutStyle, "medium");
        view.treemapGapScale = 1.2;
        compare(shown(view, "settingsGapValue"), "1.2x");
    }

    function test_theSheetKeepsItsLimitAndEmptiesOnCancel() {
        const view = makePage(1440, 900).view;
        arrange(view, "sheetAtLimit");
        const sheet = item(view, "settingsFeedbackSheet");
        tryCompare(sheet, "opened", true);
        compare(view.crashReportFeedbackMessage.length, 2000);
        compare(shown(view, "settingsFeedbackCounter"), "2000/2000");
        verify(item(view, "settingsFeedbackSubmitButton").enabled);
        verify(!item(view, "settingsFeedbackPlaceholder").visible);
        view.crashReportFeedbackName = "Ann";
        mouseClick(item(view, "settingsFeedbackCancelButton"));
        tryCompare(sheet, "visible", false);
        compare(view.crashReportFeedbackMessage, "");
        compare(view.crashReportFeedbackName, "");
        compare(view.isCrashReportFeedbackFormShown, false);
    }

    function test_aBlankMessageKeepsSubmitOff() {
        const view = makePage(1440, 900).view;
        SettingsFixture.showCrashReporting(view.viewModel, true, true);
        view.isCrashReportFeedbackFormShown = true;
        view.crashReportFeedbackMessage = "  \n ";
        TestFrames.render(view);
        verify(!item(view, "settingsFeedbackSubmitButton").enabled);
        verify(item(view, "settingsFeedbackPlaceholder").visible);
        SettingsFixture.showCrashReporting(view.viewModel, true, false);
        view.crashReportFeedbackMessage = "x";
        verify(!item(view, "settingsFeedbackSubmitButton").enabled);
    }

    // The language menu is as wide as its widest entry: at the narrowest window and in a language
    // whose "System" entry is long, no entry is cut short (settings-language-menu-<tag>.png).
    function test_theLanguageMenuCutsNoEntry_data() {
        return [{tag: "1120x720-en", width: 1120, height: 720, language: "en"},
                {tag: "1120x720-pt-BR", width: 1120, height: 720, language: "ptBR"},
                {tag: "1440x900-de", width: 1440, height: 900, language: "de"}];
    }

    function test_theLanguageMenuCutsNoEntry(row) {
        const page = makePage(row.width - 260, row.height - 60);
        const view = page.view;
        view.viewModel.settings.appLanguagePreference = row.language;
        const picker = reveal(view, "settingsLanguagePicker");
        picker.box.popup.open();
        tryVerify(() => picker.box.popup.opened);
        TestFrames.render(view);
        for (let index = 0; index < picker.box.count; ++index) {
            const entry = findChild(picker.box.popup.contentItem, "comboBoxEntry" + index);
            verify(entry !== null, "entry " + index);
            verify(!entry.contentItem.truncated, entry.text + " is cut short");
        }
        grabImage(page).save(TestFolders.screenshotFolder + "/settings-language-menu-" + row.tag
                             + ".png");
        picker.box.popup.close();
    }

    // The disk map's defaults put their controls in one column after the longest label: in no
    // language does a label run under the slider or the picker beside it.
    function test_theAdvancedLabelsStayBesideTheirControls() {
        const view = makePage(1120 - 260, 720 - 60).view;
        arrange(view, "advanced");
        const rows = [["settingsDetailLabel", "settingsDetailSlider"],
                      ["settingsGapLabel", "settingsGapSlider"],
                      ["settingsSlicesLabel", "settingsCutStylePicker"]];
        try {
            for (const code of ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru",
                                "zh-Hans"]) {
                RootShellFixture.showInLanguage(view.viewModel, code);
                TestFrames.render(view);
                for (const [labelName, controlName] of rows) {
                    const label = item(view, labelName);
                    const control = item(view, controlName);
                    verify(label.implicitWidth <= label.width + 0.5,
                           code + ": " + labelName + " needs " + label.implicitWidth + " in "
                           + label.width);
                    verify(label.x + label.width <= control.x + 0.5,
                           code + ": " + labelName + " reaches under " + controlName);
                }
            }
        } finally {
            RootShellFixture.showInLanguage(view.viewModel, "en");
        }
    }

    // A page built the way the workspace builds a view ahead of its first visit: in the
    // background, a slice at a time, in the language already chosen.
    Component {
        id: pageBuiltAhead

        Item {
            property alias view: view
            required property ShellViewModel shellViewModel

            SettingsView {
                id: view
                anchors.fill: parent
                anchors.margins: 18
                viewModel: shellViewModel
            }
        }
    }

    function test_noCardBreaksAWord_data() {
        // The width the workspace gives the view in a window of 1440 × 900 and of 1120 × 720 at
        // 150 % text, beside the sidebar.
        return [[647, 600], [431, 478]].map(size => ({tag: size[0] + "x" + size[1],
                                                      width: size[0], height: size[1]}));
    }

    // A card's value may wrap between words, never inside one nor cut short, in every language
    // and whatever its neighbours hold, also in a view built ahead in that language.
    function test_noCardBreaksAWord(row) {
        const metrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", testCase);
        const cards = ["settingsThemeCard", "settingsLanguageCard", "settingsLastScanCard",
                       "settingsScansStartedCard", "settingsScansCompletedCard",
                       "settingsCleanupRunsCard", "settingsFreedSpaceCard"];
        const verifyCards = (view, code) => {
            for (const name of cards) {
                const value = item(item(view, name), "metricValue");
                verify(!value.truncated, code + ": \"" + value.text + "\" of " + name + " is cut");
                metrics.font = value.font;
                for (const word of value.text.split(" ")) {
                    metrics.text = word;
                    verify(metrics.advanceWidth <= value.width + 0.5,
                           code + ": \"" + word + "\" of " + name + " needs "
                           + metrics.advanceWidth + " in " + value.width);
                }
            }
        };
        const view = makePage(row.width + 36, row.height - 60).view;
        arrange(view, "default");
        view.viewModel.settings.appAppearancePreference = "dark";
        try {
            for (const code of ["en", "de", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru",
                                "zh-Hans"]) {
                RootShellFixture.showInLanguage(view.viewModel, code);
                TestFrames.render(view);
                verifyCards(view, code);

                const shellViewModel = RootShellFixture.makeViewModel();
                RootShellFixture.showInLanguage(shellViewModel, code);
                const building = pageBuiltAhead.incubateObject(testCase, {
                    width: row.width + 36, height: row.height - 60,
                    shellViewModel: shellViewModel});
                tryVerify(() => building.status === Component.Ready, 5000);
                try {
                    TestFrames.render(building.object);
                    verifyCards(building.object.view, code + " built ahead");
                } finally {
                    building.object.destroy();
                }
            }
        } finally {
            RootShellFixture.showInLanguage(view.viewModel, "en");
            view.viewModel.settings.appAppearancePreference = "system";
            metrics.destroy();
        }
    }

    function test_layoutHasNoFaults_data() {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            // 744 × 478 is what a 1120 × 720 screen leaves the window at 150 % text.
            for (const size of [[744, 478], [1120, 720], [1440, 900]]) {
                for (const state of ["default", "russian", "advanced", "sheetAtLimit"])
                    rows.push({tag: state + "-" + size[0] + "x" + size[1] + "-" + scheme,
                               state: state, width: size[0], height: size[1], scheme: scheme});
            }
        }
        return rows;
    }

    function test_layoutHasNoFaults(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        // The workspace's share of a window of that size, beside the sidebar.
        const item = makePage(row.width - 260, row.height - 60);
        arrange(item.view, row.state);
        if (row.state === "advanced") {
            const scroller = findChild(item.view, "settingsScroller");
            scroller.contentY = scroller.contentHeight - scroller.height;
        }
        wait(50);
        TestFrames.render(item);
        compare(LayoutChecks.layoutFaults(item).join("\n"), "");
        // Below the fold too, the usage section's content (its row of buttons) stays inside it.
        const usage = findChild(item.view, "settingsUsageSection");
        const usageContent = findChild(usage, "sectionContent");
        verify(usageContent.width <= usage.availableWidth + 0.5,
               "the usage section's content is " + usageContent.width + " wide in "
               + usage.availableWidth);
        const image = row.state === "sheetAtLimit" ? grabImage(testCase) : grabImage(item);
        image.save(TestFolders.screenshotFolder + "/settings-" + row.tag + ".png");
        if (row.tag === "default-1120x720-light" || row.tag === "advanced-1120x720-light")
            Languages.verifyInLanguages(testCase, item, item.view.viewModel,
                                        "settings-" + row.state + "-1120x720", RootShellFixture,
                                        TestFrames, TestFolders);
        Theme.appearancePreference = before;
    }
}
