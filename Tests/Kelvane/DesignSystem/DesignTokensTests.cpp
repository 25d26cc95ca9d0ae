/*
 * Pins the design system's look to literal values: surface colours, border widths and opacities
 * per component state, tone tints and icons, label contrast and animation time, with colours
 * checked per scheme. The token tests call free functions that take the scheme or state as an
 * argument, so they share nothing but constants. The theme tests drive a live object instead,
 * feeding it a system appearance and a user preference and watching which one decides. The portal
 * tests cover the step before that, where raw desktop setting numbers become optional answers.
 */
#include "Kelvane/DesignSystem/DesignTheme.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DesignSystem/DesktopAppearancePortal.h"
#include "Kelvane/DesignSystem/SymbolIcons.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane {
namespace {

using VisualState = KLComponentVisualState;
// The order matters: the card border test pairs these states by index with its own list of
// opacities, so a state added or moved here needs the same change there.
constexpr std::array allStates{VisualState::normal, VisualState::focused, VisualState::loading,
                               VisualState::disabled};

// QColor stores RGB channels as integers and compares them exactly, so an expected colour matches
// only when it rounds to the same channel values as the one under test.
QColor rgb(double red, double green, double blue, double opacity = 1.0) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                            static_cast<float>(blue), static_cast<float>(opacity));
}

TEST(DesignTokens, LightPanelFillIsTheControlBackgroundInEveryState) {
    for (const VisualState state : allStates)
        EXPECT_EQ(panelSurfaceFillColor(ColorScheme::light, state),
                  systemColor(SystemColor::controlBackground, ColorScheme::light));
}

TEST(DesignTokens, DarkPanelColoursFollowTheStateTable) {
    struct Case {
        VisualState state;
        QColor fill;
        double strokeOpacity;
    };
    // Fill and stroke vary separately: loading keeps the normal fill's red, green and blue but
    // drops its alpha from 0.96 to 0.94, while its white stroke rises from 0.14 to 0.20.
    const std::array cases{
        Case{VisualState::normal, rgb(0.14, 0.16, 0.19, 0.96), 0.14},
        Case{VisualState::focused, rgb(0.15, 0.17, 0.20, 0.98), 0.28},
        Case{VisualState::loading, rgb(0.14, 0.16, 0.19, 0.94), 0.20},
        Case{VisualState::disabled, rgb(0.13, 0.15, 0.18, 0.78), 0.08},
    };
    for (const Case& expected : cases) {
        EXPECT_EQ(panelSurfaceFillColor(ColorScheme::dark, expected.state), expected.fill);
        EXPECT_EQ(panelSurfaceStrokeColor(ColorScheme::dark, expected.state),
                  rgb(1, 1, 1, expected.strokeOpacity));
    }
}

TEST(DesignTokens, LightStrokeIsTheSeparatorExceptFocusedAndDisabled) {
    const QColor separator = systemColor(SystemColor::separator, ColorScheme::light);
    EXPECT_EQ(panelSurfaceStrokeColor(ColorScheme::light, VisualState::normal), separator);
    EXPECT_EQ(panelSurfaceStrokeColor(ColorScheme::light, VisualState::loading), separator);
    EXPECT_EQ(panelSurfaceStrokeColor(ColorScheme::light, VisualState::disabled),
              withOpacity(separator, 0.5));
    // Focus changes the base colour from separator to accent, whereas disabled keeps the separator
    // and only changes its opacity.
    EXPECT_EQ(panelSurfaceStrokeColor(ColorScheme::light, VisualState::focused),
              withOpacity(systemColor(SystemColor::accent, ColorScheme::light), 0.55));
}

TEST(DesignTokens, StateMetricsOfPanelAndMetricCardDiffer) {
    // Focused is the one state whose border leaves 1.0, and the two components differ there by
    // only 0.05, so mixing up their functions would show here.
    EXPECT_EQ(panelSurfaceBorderWidth(VisualState::focused), 1.25);
    EXPECT_EQ(metricCardBorderWidth(VisualState::focused), 1.2);
    EXPECT_EQ(panelSurfaceOpacity(VisualState::disabled), 0.58);
    EXPECT_EQ(metricCardOpacity(VisualState::disabled), 0.56);
    for (const VisualState state :
         {VisualState::normal, VisualState::loading, VisualState::disabled}) {
        EXPECT_EQ(panelSurfaceBorderWidth(state), 1.0);
        EXPECT_EQ(metricCardBorderWidth(state), 1.0);
    }
    EXPECT_EQ(panelSurfaceOpacity(VisualState::loading), 1.0);
    // Listed in the order of allStates: normal 0.34, focused 0.56, loading 0.42, disabled 0.20.
    const std::array borderOpacities{0.34, 0.56, 0.42, 0.20};
    for (std::size_t index = 0; index < allStates.size(); ++index)
        EXPECT_EQ(metricCardBorderOpacity(allStates[index]), borderOpacities[index]);
}

TEST(DesignTokens, WorkspaceGradientHasThreeDarkStopsAndTwoLight) {
    // Comparing whole vectors fixes the number and order of the stops as well as their colours.
    EXPECT_EQ(workspaceBackgroundGradientStops(ColorScheme::dark),
              (std::vector{rgb(0.12, 0.14, 0.17), rgb(0.10, 0.12, 0.15), rgb(0.09, 0.11, 0.14)}));
    EXPECT_EQ(workspaceBackgroundGradientStops(ColorScheme::light),
              (std::vector{rgb(0.96, 0.955, 0.945), rgb(0.94, 0.935, 0.925)}));
}

TEST(DesignTokens, EachToneHasItsColourSymbolAndThemeIcon) {
    struct Case {
        KLFeedbackTone tone;
        SystemColor color;
        const char* symbol;
        const char* icon;
    };
    const std::array cases{
        Case{KLFeedbackTone::info, SystemColor::blue, "info.circle.fill",
             "dialog-information-symbolic"},
        Case{KLFeedbackTone::success, SystemColor::green, "checkmark.circle.fill",
             "emblem-ok-symbolic"},
        Case{KLFeedbackTone::warning, SystemColor::orange, "exclamationmark.triangle.fill",
             "dialog-warning-symbolic"},
        Case{KLFeedbackTone::error, SystemColor::red, "xmark.octagon.fill",
             "dialog-error-symbolic"},
    };
    // The icon is looked up from the symbol the tone returns, so a symbol renamed without its
    // entry in the icon mapping fails here too.
    for (const Case& expected : cases) {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
            EXPECT_EQ(feedbackToneTint(expected.tone, scheme), systemColor(expected.color, scheme));
        EXPECT_EQ(feedbackToneSymbolName(expected.tone), expected.symbol);
        EXPECT_EQ(themeIconName(feedbackToneSymbolName(expected.tone)), expected.icon);
    }
    // An unknown symbol yields a visible placeholder icon name, not an empty one.
    EXPECT_EQ(themeIconName("no.such.symbol"), "image-missing-symbolic");
}

TEST(DesignTokens, ContrastRatioRunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::white), 1.0);
    // Black has luminance 0 and white 1, which gives (1 + 0.05) / (0 + 0.05) = 21. The darker
    // colour comes first here, so the argument order must not turn the ratio into a fraction.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    // This grey has a luminance of about 0.181, and 1.05 / 0.231 is about 4.54, just over the 4.5
    // that the label fill test demands.
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST(DesignTokens, EveryTintFilledUnderAWhiteLabelReadsAsText) {
    const std::array tints{SystemColor::blue,   SystemColor::green, SystemColor::orange,
                           SystemColor::red,    SystemColor::teal,  SystemColor::indigo,
                           SystemColor::purple, SystemColor::cyan,  SystemColor::gray,
                           SystemColor::accent};
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const SystemColor tint : tints) {
            const QColor colour = systemColor(tint, scheme);
            const QColor fill = fillUnderWhiteLabel(colour);
            SCOPED_TRACE(colour.name().toStdString());
            // A tint that already reaches 4.5 against white must come back unchanged; the checks
            // further down apply only to tints that had to be darkened.
            if (contrastRatio(colour, Qt::white) >= 4.5) {
                EXPECT_EQ(fill, colour);
                continue;
            }
            // Darkened as little as that takes, in the tint's own hue.
            EXPECT_GE(contrastRatio(fill, Qt::white), 4.5);
            // The upper bound rejects a fill that passes merely by being far too dark.
            EXPECT_LT(contrastRatio(fill, Qt::white), 4.8);
            // Grey is left out because a neutral colour has no meaningful hue, and in a nearly
            // neutral one slight channel rounding can swing it widely.
            if (tint != SystemColor::gray) {
                EXPECT_NEAR(fill.hslHueF(), colour.hslHueF(), 0.02);
            }
        }
    }
}

TEST(DesignTokens, StateAnimationIsOffUnderReducedMotion) {
    EXPECT_EQ(stateAnimationDuration(false), 180);
    EXPECT_EQ(stateAnimationDuration(true), 0);
}

TEST(DesignTheme, ForcedPreferenceOverridesTheSystemAppearance) {
    struct Case {
        AppAppearancePreference preference;
        bool systemDark;
        bool dark;
    };
    // The last two rows set the system against the preference, so they fail if the system value
    // leaks through a forced choice.
    const std::array cases{
        Case{AppAppearancePreference::system, false, false},
        Case{AppAppearancePreference::system, true, true},
        Case{AppAppearancePreference::light, true, false},
        Case{AppAppearancePreference::dark, false, true},
    };
    for (const Case& expected : cases) {
        // A fresh theme per row keeps the preference of one case from reaching the next.
        DesignTheme theme;
        theme.setSystemPrefersDark(expected.systemDark);
        theme.setAppearancePreference(expected.preference);
        EXPECT_EQ(theme.isDark(), expected.dark) << rawValue(expected.preference);
        EXPECT_EQ(theme.blue(), systemColor(SystemColor::blue, expected.dark ? ColorScheme::dark
                                                                             : ColorScheme::light));
    }
}

TEST(DesignTheme, SystemAppearanceChangeReachesQmlOnlyUnderTheSystemPreference) {
    DesignTheme theme;
    QSignalSpy darkChanges(&theme, &DesignTheme::isDarkChanged);
    // One signal here also shows that a new theme follows the system and starts out light.
    theme.setSystemPrefersDark(true);
    EXPECT_EQ(darkChanges.count(), 1);
    // The theme is already dark, so forcing dark changes nothing visible and must not emit. The
    // system's later switch to light is then masked by the preference, which leaves the count at
    // 1.
    theme.setAppearancePreference(AppAppearancePreference::dark);
    theme.setSystemPrefersDark(false);
    EXPECT_EQ(darkChanges.count(), 1);
    EXPECT_TRUE(theme.isDark());
}

TEST(DesktopAppearancePortal, ColorSchemeValues) {
    // No preference (0) and an unknown number (7) both give an empty optional, which stays
    // distinct from an explicit wish for light (2).
    EXPECT_EQ(DesktopAppearancePortal::prefersDarkFromColorScheme(0), std::nullopt);
    EXPECT_EQ(DesktopAppearancePortal::prefersDarkFromColorScheme(1), true);
    EXPECT_EQ(DesktopAppearancePortal::prefersDarkFromColorScheme(2), false);
    EXPECT_EQ(DesktopAppearancePortal::prefersDarkFromColorScheme(7), std::nullopt);
}

TEST(DesktopAppearancePortal, ContrastValues) {
    // Unlike the colour scheme, 0 is a definite answer here: an empty optional would not compare
    // equal to false.
    EXPECT_EQ(DesktopAppearancePortal::prefersHighContrastFromContrast(0), false);
    EXPECT_EQ(DesktopAppearancePortal::prefersHighContrastFromContrast(1), true);
    // An unknown value leaves the answer to GNOME's switch.
    EXPECT_EQ(DesktopAppearancePortal::prefersHighContrastFromContrast(2), std::nullopt);
}

} // namespace
} // namespace kelvane
