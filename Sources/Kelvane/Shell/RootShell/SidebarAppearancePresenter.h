#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/Records/AppAppearancePreference.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace kelvane {

/// The scheme in force: the preference, or the window's scheme for `system`.
constexpr ColorScheme effectiveColorScheme(AppAppearancePreference preference,
                                           ColorScheme windowScheme) {
    switch (preference) {
    case AppAppearancePreference::light:
        return ColorScheme::light;
    case AppAppearancePreference::dark:
        return ColorScheme::dark;
    case AppAppearancePreference::system:
        break;
    }
    return windowScheme;
}

/// A click always leaves `system`: it switches to the opposite of the scheme in force.
constexpr AppAppearancePreference preferenceAfterToggle(AppAppearancePreference preference,
                                                        ColorScheme windowScheme) {
    return effectiveColorScheme(preference, windowScheme) == ColorScheme::dark
               ? AppAppearancePreference::light
               : AppAppearancePreference::dark;
}

/// The theme button at the foot of the sidebar. `dark` is the window's scheme: it resolves
/// `system` and chooses the opacities; symbol, tile colour and texts follow the scheme in force.
/// Texts are empty until `localization` is set.
class SidebarAppearancePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    /// Bound to the settings slice's preference; the presenter writes it on a click or a menu
    /// choice, and the view writes it back to the slice.
    KELVANE_PROPERTY(AppAppearancePreference, preference,
                     setPreference) = AppAppearancePreference::system;
    KELVANE_PROPERTY(bool, collapsed, setCollapsed) = false;
    KELVANE_PROPERTY(bool, hovered, setHovered) = false;

    Q_PROPERTY(bool effectiveDark READ effectiveDark NOTIFY outputsChanged)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY outputsChanged)
    Q_PROPERTY(QString iconName READ iconName NOTIFY outputsChanged)
    Q_PROPERTY(QString themeLabel READ themeLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString switchHint READ switchHint NOTIFY outputsChanged)
    Q_PROPERTY(QString helpText READ helpText NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityHint READ accessibilityHint NOTIFY outputsChanged)
    Q_PROPERTY(QString footerHint READ footerHint NOTIFY outputsChanged)
    /// The menu entries' titles in the order system, light, dark.
    Q_PROPERTY(QStringList menuTitles READ menuTitles NOTIFY outputsChanged)
    /// The entry that carries the check: the stored preference, not the scheme in force.
    Q_PROPERTY(int checkedMenuIndex READ checkedMenuIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString checkIconName READ checkIconName CONSTANT)
    Q_PROPERTY(QColor tileColor READ tileColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor tileFillColor READ tileFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor pillFillColor READ pillFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth NOTIFY outputsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius NOTIFY outputsChanged)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY NOTIFY outputsChanged)
    Q_PROPERTY(qreal padding READ padding NOTIFY outputsChanged)
    Q_PROPERTY(qreal spacing READ spacing NOTIFY outputsChanged)

public:
    explicit SidebarAppearancePresenter(QObject* parent = nullptr);

    Q_INVOKABLE void toggle();
    /// Chooses the menu entry at `index` (system, light, dark); another index does nothing.
    Q_INVOKABLE void choose(int index);

    ColorScheme effectiveScheme() const {
        return effectiveColorScheme(preference(), colorScheme());
    }
    bool effectiveDark() const { return effectiveScheme() == ColorScheme::dark; }
    /// The theme a click switches to.
    QString symbolName() const;
    QString iconName() const;
    QString themeLabel() const;
    QString switchHint() const;
    QString helpText() const;
    QString accessibilityLabel() const;
    QString accessibilityHint() const;
    QString footerHint() const;
    QStringList menuTitles() const;
    int checkedMenuIndex() const { return static_cast<int>(preference()); }
    QString checkIconName() const;
    QColor tileColor() const;
    QColor tileFillColor() const;
    QColor pillFillColor() const;
    QColor fillColor() const;
    QColor strokeColor() const;
    qreal strokeWidth() const { return hovered() ? 1.15 : 1.0; }
    QColor shadowColor() const;
    qreal shadowRadius() const { return hovered() ? 10 : 0; }
    qreal shadowOffsetY() const { return hovered() ? 4 : 0; }
    qreal padding() const { return collapsed() ? 10 : 12; }
    qreal spacing() const { return collapsed() ? 0 : 8; }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();

private:
    bool windowDark() const { return colorScheme() == ColorScheme::dark; }
};

} // namespace kelvane
