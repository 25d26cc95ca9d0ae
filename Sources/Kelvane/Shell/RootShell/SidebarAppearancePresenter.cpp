/*
 * Turns the stored preference, the window's scheme and the hover state into the theme button's
 * texts, symbol and colours. The getters here cache nothing; the inputs' change signals are
 * relayed to outputsChanged so that QML reads the outputs again. A click or menu choice writes
 * just the preference and so reaches the view over the same path. Two schemes are at work, the one
 * in force and the window's own, and they differ when the preference forces a theme the window
 * does not have.
 */
#include "Kelvane/Shell/RootShell/SidebarAppearancePresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/SymbolIcons.h"
#include "Support/StringFormat.h"

#include <array>

namespace kelvane {

namespace {

// choose() indexes this array, while checkedMenuIndex() returns the enumerator's own number. This
// order, menuTitles() and the enumerators' values must therefore agree, or the check lands on
// another entry than the one chosen.
constexpr std::array menuPreferences{AppAppearancePreference::system,
                                     AppAppearancePreference::light, AppAppearancePreference::dark};

} // namespace

SidebarAppearancePresenter::SidebarAppearancePresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // An input missing from this list would change without its bindings being read again, so a new
    // property that an output uses belongs here too.
    relayChanges(&SidebarAppearancePresenter::outputsChanged,
                 &SidebarAppearancePresenter::localizationChanged,
                 &SidebarAppearancePresenter::preferenceChanged,
                 &SidebarAppearancePresenter::collapsedChanged,
                 &SidebarAppearancePresenter::hoveredChanged);
}

void SidebarAppearancePresenter::toggle() {
    // With `system` in a dark window the first click stores `light` and the next one `dark`; the
    // way back to `system` is choose(0).
    setPreference(preferenceAfterToggle(preference(), colorScheme()));
}

void SidebarAppearancePresenter::choose(int index) {
    // The sign is tested before the cast to std::size_t, which would turn -1 into a huge index.
    if (index >= 0 && index < static_cast<int>(menuPreferences.size()))
        setPreference(menuPreferences[static_cast<std::size_t>(index)]);
}

QString SidebarAppearancePresenter::symbolName() const {
    return effectiveDark() ? QStringLiteral("sun.max.fill") : QStringLiteral("moon.fill");
}

QString SidebarAppearancePresenter::iconName() const {
    return themeIconName(symbolName());
}

QString SidebarAppearancePresenter::themeLabel() const {
    switch (preference()) {
    case AppAppearancePreference::light:
        return localizedText(localization(), "shell.sidebar.appearance.light", "Light");
    case AppAppearancePreference::dark:
        return localizedText(localization(), "shell.sidebar.appearance.dark", "Dark");
    case AppAppearancePreference::system:
        break;
    }
    // Under `system` the label also names the scheme it resolves to, so it changes with the window
    // while the preference stays the same.
    return effectiveDark() ? localizedText(localization(), "shell.sidebar.appearance.system.dark",
                                           "System (Dark)")
                           : localizedText(localization(), "shell.sidebar.appearance.system.light",
                                           "System (Light)");
}

QString SidebarAppearancePresenter::switchHint() const {
    return effectiveDark()
               ? localizedText(localization(), "shell.sidebar.appearance.switch_to_light",
                               "Switch to Light")
               : localizedText(localization(), "shell.sidebar.appearance.switch_to_dark",
                               "Switch to Dark");
}

QString SidebarAppearancePresenter::helpText() const {
    // The lookup is dereferenced directly below, so a null localization has to be caught here.
    if (localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    // The arguments fill the placeholders in order, theme first and hint second: `system` in a
    // dark window gives "Current theme: System (Dark). Switch to Light." and then the menu advice.
    return QString::fromStdString(formatString(
        lookup.localizedString("shell.sidebar.appearance.help",
                               "Current theme: %@. %@. Right-click to select System/Light/Dark."),
        lookup.interfaceLocale(), themeLabel().toStdString(), switchHint().toStdString()));
}

QString SidebarAppearancePresenter::accessibilityLabel() const {
    return localizedText(localization(), "shell.sidebar.appearance.label", "Appearance");
}

QString SidebarAppearancePresenter::accessibilityHint() const {
    return localizedText(localization(), "shell.sidebar.appearance.hint",
                         "Toggle theme. Open context menu for System, Light, or Dark.");
}

QString SidebarAppearancePresenter::footerHint() const {
    return localizedText(localization(), "shell.sidebar.appearance.footer_hint",
                         "Click to toggle quickly. Right-click for System, Light or Dark.");
}

QStringList SidebarAppearancePresenter::menuTitles() const {
    return {localizedText(localization(), "settings.appearance.option.system.title", "System"),
            localizedText(localization(), "settings.appearance.option.light.title", "Light"),
            localizedText(localization(), "settings.appearance.option.dark.title", "Dark")};
}

QString SidebarAppearancePresenter::checkIconName() const {
    return themeIconName(QStringLiteral("checkmark"));
}

QColor SidebarAppearancePresenter::tileColor() const {
    // The hue follows the scheme in force, but its shade is resolved for the window: `dark` in a
    // light window takes orange as defined for light.
    return effectiveDark() ? systemColor(SystemColor::orange, colorScheme())
                           : systemColor(SystemColor::indigo, colorScheme());
}

QColor SidebarAppearancePresenter::tileFillColor() const {
    return withOpacity(tileColor(), windowDark() ? 0.14 : 0.12);
}

QColor SidebarAppearancePresenter::pillFillColor() const {
    return withOpacity(systemColor(SystemColor::secondaryLabel, colorScheme()),
                       windowDark() ? 0.14 : 0.12);
}

QColor SidebarAppearancePresenter::fillColor() const {
    // White serves both schemes, so the opacity alone adapts the fill to the window.
    return withOpacity(Qt::white, windowDark() ? 0.07 : 0.16);
}

QColor SidebarAppearancePresenter::strokeColor() const {
    if (hovered())
        return withOpacity(systemColor(SystemColor::accent, colorScheme()),
                           windowDark() ? 0.32 : 0.18);
    return withOpacity(Qt::white, windowDark() ? 0.13 : 0.26);
}

QColor SidebarAppearancePresenter::shadowColor() const {
    // Matches the header's zero radius and offset without hover, so a resting button casts no
    // shadow.
    if (!hovered())
        return Qt::transparent;
    return withOpacity(systemColor(SystemColor::accent, colorScheme()), windowDark() ? 0.16 : 0.10);
}

} // namespace kelvane
