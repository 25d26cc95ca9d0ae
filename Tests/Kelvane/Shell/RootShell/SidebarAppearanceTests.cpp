/*
 * Checks the sidebar's theme control as a function of two inputs, the stored preference and
 * whether the window is dark. From these the presenter derives the effective scheme, the icon, the
 * texts and the preference that a click stores; the menu writes that same preference by index.
 * Hover and collapse are separate inputs that affect metrics and colours. The presenters get the
 * shared English localizer before any text is read.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/EnglishTexts.h"
#include "Kelvane/Shell/RootShell/SidebarAppearancePresenter.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvane {
namespace {

using testing::englishLocalizer;
using Preference = AppAppearancePreference;

// One combination of preference and window scheme with everything the control should derive from
// it. The window scheme matters under the system preference; an explicit light or dark overrides
// it.
struct AppearanceCase {
    Preference preference;
    bool windowDark;
    bool effectiveDark;
    const char* symbol;
    const char* icon;
    const char* label;
    const char* hint;
    Preference afterClick;
};

// Symbol and hint describe the scheme a click leads to, not the current one: an effectively dark
// control shows the sun and offers Light. A click therefore stores the opposite of the effective
// scheme, so System in a dark window becomes Light and never returns to System by clicking.
const std::array appearanceCases{
    AppearanceCase{Preference::system, true, true, "sun.max.fill", "weather-clear-symbolic",
                   "System (Dark)", "Switch to Light", Preference::light},
    AppearanceCase{Preference::system, false, false, "moon.fill", "weather-clear-night-symbolic",
                   "System (Light)", "Switch to Dark", Preference::dark},
    AppearanceCase{Preference::light, true, false, "moon.fill", "weather-clear-night-symbolic",
                   "Light", "Switch to Dark", Preference::dark},
    AppearanceCase{Preference::light, false, false, "moon.fill", "weather-clear-night-symbolic",
                   "Light", "Switch to Dark", Preference::dark},
    AppearanceCase{Preference::dark, true, true, "sun.max.fill", "weather-clear-symbolic", "Dark",
                   "Switch to Light", Preference::light},
    AppearanceCase{Preference::dark, false, true, "sun.max.fill", "weather-clear-symbolic", "Dark",
                   "Switch to Light", Preference::light},
};

TEST(SidebarAppearancePresenter, SchemeSymbolTextsAndClickFollowPreferenceAndWindow) {
    for (const AppearanceCase& expected : appearanceCases) {
        // The label alone would not identify a failing row, because Light and Dark each appear
        // once per window scheme.
        SCOPED_TRACE(std::string(expected.label) + (expected.windowDark ? " dark" : " light"));
        SidebarAppearancePresenter control;
        control.setLocalization(&englishLocalizer);
        control.setPreference(expected.preference);
        control.setDark(expected.windowDark);
        EXPECT_EQ(control.effectiveDark(), expected.effectiveDark);
        EXPECT_EQ(control.symbolName(), expected.symbol);
        EXPECT_EQ(control.iconName(), expected.icon);
        EXPECT_EQ(control.themeLabel(), expected.label);
        EXPECT_EQ(control.switchHint(), expected.hint);
        EXPECT_EQ(control.helpText(),
                  QStringLiteral("Current theme: %1. %2. Right-click to select System/Light/Dark.")
                      .arg(expected.label, expected.hint));
        // The menu index is the enum's numeric value, so the order of the enum cases and of the
        // menu titles must change together: System 0, Light 1, Dark 2.
        EXPECT_EQ(control.checkedMenuIndex(), static_cast<int>(expected.preference));
        control.toggle();
        EXPECT_EQ(control.preference(), expected.afterClick);
    }
}

TEST(SidebarAppearancePresenter, PillFollowsTheSystemSchemeWithoutAClick) {
    SidebarAppearancePresenter control;
    control.setLocalization(&englishLocalizer);
    EXPECT_EQ(control.themeLabel(), "System (Light)");
    // The window's scheme changes the label on the next read but leaves the stored preference at
    // system, so the control goes on following the window.
    control.setDark(true);
    EXPECT_EQ(control.themeLabel(), "System (Dark)");
    EXPECT_EQ(control.preference(), Preference::system);
}

TEST(SidebarAppearancePresenter, MenuChecksTheStoredPreferenceAndChoosesByIndex) {
    SidebarAppearancePresenter control;
    control.setLocalization(&englishLocalizer);
    control.setDark(true);
    EXPECT_EQ(control.menuTitles(), (QStringList{"System", "Light", "Dark"}));
    // System in a dark window: the check stays on System, not on Dark.
    EXPECT_EQ(control.checkedMenuIndex(), 0);
    EXPECT_EQ(control.checkIconName(), "object-select-symbolic");
    control.choose(2);
    EXPECT_EQ(control.preference(), Preference::dark);
    control.choose(0);
    EXPECT_EQ(control.preference(), Preference::system);
    // One step below and one step above the valid indices 0 to 2 are ignored. An index of 3
    // clamped to the last entry would store dark and fail here.
    for (const int outside : {-1, 3}) {
        control.choose(outside);
        EXPECT_EQ(control.preference(), Preference::system);
    }
}

TEST(SidebarAppearancePresenter, CollapsedFormAndHoverChangeOnlyTheirMetrics) {
    SidebarAppearancePresenter control;
    control.setLocalization(&englishLocalizer);
    EXPECT_DOUBLE_EQ(control.padding(), 12);
    EXPECT_DOUBLE_EQ(control.spacing(), 8);
    control.setCollapsed(true);
    EXPECT_DOUBLE_EQ(control.padding(), 10);
    EXPECT_DOUBLE_EQ(control.spacing(), 0);
    EXPECT_EQ(control.accessibilityLabel(), "Appearance");
    EXPECT_EQ(control.accessibilityHint(),
              "Toggle theme. Open context menu for System, Light, or Dark.");

    // The control is still collapsed from above. Without hover the shadow is fully transparent.
    EXPECT_DOUBLE_EQ(control.strokeWidth(), 1.0);
    EXPECT_EQ(control.shadowColor().alpha(), 0);
    EXPECT_EQ(control.strokeColor(), withOpacity(Qt::white, 0.26));
    control.setHovered(true);
    EXPECT_DOUBLE_EQ(control.strokeWidth(), 1.15);
    EXPECT_DOUBLE_EQ(control.shadowRadius(), 10);
    EXPECT_DOUBLE_EQ(control.shadowOffsetY(), 4);
    // The light accent is expected because the window was never set dark and the preference is
    // still system.
    EXPECT_EQ(control.strokeColor(),
              withOpacity(systemColor(SystemColor::accent, ColorScheme::light), 0.18));
    // Hovering must not disturb the collapsed padding, which would make the control change size
    // under the pointer.
    EXPECT_DOUBLE_EQ(control.padding(), 10);
}

} // namespace
} // namespace kelvane
