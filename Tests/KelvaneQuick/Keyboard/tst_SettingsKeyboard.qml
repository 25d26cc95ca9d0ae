import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/KeyboardHelpers.js" as Keyboard

// The Settings screen with the keyboard alone: Tab reaches every control in reading order, each
// named and ringed; Space turns a switch, the arrow keys move the theme, the language menu opens
// and picks, and the feedback sheet answers Escape and Return.
TestCase {
    id: testCase
    name: "SettingsKeyboard"
    when: windowShown
    visible: true
    width: 1180
    height: 840

    Component {
        id: page

        Item {
            property alias view: view

            SettingsView {
                id: view
                anchors.fill: parent
                viewModel: RootShellFixture.makeViewModel()
            }
        }
    }

    function makeView() {
        const view = createTemporaryObject(page, testCase, {width: width, height: height}).view;
        SettingsFixture.showCrashReporting(view.viewModel, true, true);
        view.isAdvancedSettingsExpanded = true;
        TestFrames.render(view);
        return view;
    }

    function test_tabReachesEveryControlInReadingOrder() {
        const view = makeView();
        const stops = Keyboard.walk(testCase, AccessibilityProbe, view, 60);
        Keyboard.verifyReadingOrder(testCase, stops,
                                    ["settingsThemeOption0", "popUpPickerBox",
                                     "settingsTipsSwitch", "settingsResetOnboardingButton",
                                     "settingsAnalyticsSwitch", "settingsCopyAnalyticsButton",
                                     "settingsExportAnalyticsButton",
                                     "settingsCrashReportingSwitch",
                                     "settingsSendFeedbackButton", "settingsSendTestErrorButton",
                                     "disclosureHeader", "settingsTurboSwitch",
                                     "settingsDetailSlider", "settingsGapSlider"]);
        Keyboard.verifyStops(testCase, AccessibilityProbe, Theme.accent, stops);
    }

    function test_spaceArrowsAndTheLanguageMenu() {
        const view = makeView();
        const analytics = findChild(view, "settingsAnalyticsSwitch");
        analytics.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(view.viewModel.settings.analyticsTelemetryEnabled, false);
        compare(findChild(view, "settingsRemoteDeliveryRow").value, "Off");

        findChild(view, "settingsThemeOption0").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Space);
        compare(view.viewModel.settings.appAppearancePreference, 1);
        view.viewModel.settings.appAppearancePreference = "system";

        const box = findChild(findChild(view, "settingsLanguagePicker"), "popUpPickerBox");
        box.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(box.popup, "opened", true);
        // The entries show the languages' names.
        tryVerify(() => box.popup.contentItem.itemAtIndex(9) !== null);
        compare(box.popup.contentItem.itemAtIndex(9).text, "Русский");
        for (let step = 0; step < 9; ++step)
            keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryCompare(box.popup, "visible", false);
        compare(view.viewModel.settings.appLanguagePreference, 9);
        compare(findChild(view, "settingsEffectiveLocaleRow").value, "ru");
        view.viewModel.settings.appLanguagePreference = "system";
    }

    function test_theSheetAnswersEscapeAndReturn() {
        const view = makeView();
        const send = findChild(view, "settingsSendFeedbackButton");
        send.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        const sheet = findChild(view, "settingsFeedbackSheet");
        tryCompare(sheet, "opened", true);
        keyClick(Qt.Key_A);
        compare(view.crashReportFeedbackMessage, "a");
        keyClick(Qt.Key_Escape);
        tryCompare(sheet, "visible", false);
        compare(view.crashReportFeedbackMessage, "");

        send.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        tryCompare(sheet, "opened", true);
        keyClick(Qt.Key_H);
        keyClick(Qt.Key_I);
        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view), findChild(view, "settingsFeedbackName"));
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Tab);
        compare(AccessibilityProbe.focusedItem(view),
                findChild(view, "settingsFeedbackSubmitButton"));
        keyClick(Qt.Key_Return);
        tryCompare(sheet, "visible", false);
        compare(view.crashReportFeedbackMessage, "");
        // No client runs in the tests: the operation says so, and the sheet closed all the same.
        compare(view.viewModel.settings.crashReportingFeedbackStatusMessage.startsWith(
                    "Sentry delivery is unavailable"), true);
    }
}
