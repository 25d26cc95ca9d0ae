#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/AppAppearancePreference.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>

class QQmlEngine;
class QJSEngine;

namespace kelvane {

class DesktopAppearancePortal;

/// The design system's tokens for QML (`Theme`): the appearance in force, the named colours
/// of that appearance, the shared fonts, the page metrics and the motion. The appearance is
/// the forced preference, or for `system` the desktop's colour scheme.
class DesignTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

    KELVANE_PROPERTY(AppAppearancePreference, appearancePreference, setAppearancePreference,
                     appearancePreferenceDidSet) = AppAppearancePreference::system;
    KELVANE_PROPERTY(bool, systemPrefersDark, setSystemPrefersDark,
                     systemPrefersDarkDidSet) = false;
    KELVANE_PROPERTY(bool, reduceMotion, setReduceMotion) = false;
    /// The desktop asks for higher contrast; screens with their own tints pick stronger ones.
    KELVANE_PROPERTY(bool, increasedContrast, setIncreasedContrast) = false;

    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(int stateAnimationDuration READ stateAnimationDuration NOTIFY reduceMotionChanged)

    Q_PROPERTY(QColor blue READ blue NOTIFY isDarkChanged)
    Q_PROPERTY(QColor green READ green NOTIFY isDarkChanged)
    Q_PROPERTY(QColor orange READ orange NOTIFY isDarkChanged)
    Q_PROPERTY(QColor red READ red NOTIFY isDarkChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY isDarkChanged)
    /// The fill of a prominent control in the accent, under its white label.
    Q_PROPERTY(QColor accentFill READ accentFill NOTIFY isDarkChanged)
    Q_PROPERTY(QColor separator READ separator NOTIFY isDarkChanged)
    Q_PROPERTY(QColor primaryLabel READ primaryLabel NOTIFY isDarkChanged)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel NOTIFY isDarkChanged)
    /// The surface of menus, the menu bar and tooltips.
    Q_PROPERTY(QColor controlBackground READ controlBackground NOTIFY isDarkChanged)
    /// The fill under a menu entry that the pointer or the keyboard is on.
    Q_PROPERTY(QColor highlightFill READ highlightFill NOTIFY isDarkChanged)

    Q_PROPERTY(QFont workspaceTitleFont READ workspaceTitleFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont roundedBold20Font READ roundedBold20Font NOTIFY fontsChanged)
    Q_PROPERTY(QFont roundedSemibold18Font READ roundedSemibold18Font NOTIFY fontsChanged)
    Q_PROPERTY(QFont sectionHeadlineFont READ sectionHeadlineFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont captionFont READ captionFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont captionSemiboldFont READ captionSemiboldFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont caption2Font READ caption2Font NOTIFY fontsChanged)
    Q_PROPERTY(QFont caption2SemiboldFont READ caption2SemiboldFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont calloutFont READ calloutFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont subheadlineFont READ subheadlineFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont subheadlineSemiboldFont READ subheadlineSemiboldFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont title3SemiboldFont READ title3SemiboldFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont heroHeadlineFont READ heroHeadlineFont NOTIFY fontsChanged)

    Q_PROPERTY(qreal sectionCornerRadius MEMBER sectionCornerRadius CONSTANT)
    Q_PROPERTY(qreal heroCornerRadius MEMBER heroCornerRadius CONSTANT)
    Q_PROPERTY(qreal panelPadding MEMBER panelPadding CONSTANT)
    Q_PROPERTY(qreal sectionSpacing MEMBER sectionSpacing CONSTANT)
    Q_PROPERTY(qreal workspaceSubtitleMaximumWidth MEMBER workspaceSubtitleMaximumWidth CONSTANT)

public:
    static constexpr qreal sectionCornerRadius = 14;
    static constexpr qreal heroCornerRadius = 16;
    static constexpr qreal panelPadding = 16;
    static constexpr qreal sectionSpacing = 12;
    static constexpr qreal workspaceSubtitleMaximumWidth = 760;

    /// Follows nothing: tests and callers set the system appearance themselves.
    explicit DesignTheme(QObject* parent = nullptr);
    ~DesignTheme() override;

    /// The instance QML uses: follows the desktop portal, else the application palette.
    static DesignTheme* create(QQmlEngine*, QJSEngine*);

    /// Reads the desktop's colour scheme, contrast and animation setting now and on every
    /// change.
    void followDesktop();

    bool isDark() const { return isDark_; }
    ColorScheme colorScheme() const { return colorSchemeFor(isDark_); }
    int stateAnimationDuration() const { return kelvane::stateAnimationDuration(reduceMotion()); }

    QColor blue() const { return systemColor(SystemColor::blue, colorScheme()); }
    QColor green() const { return systemColor(SystemColor::green, colorScheme()); }
    QColor orange() const { return systemColor(SystemColor::orange, colorScheme()); }
    QColor red() const { return systemColor(SystemColor::red, colorScheme()); }
    QColor accent() const { return systemColor(SystemColor::accent, colorScheme()); }
    QColor accentFill() const { return fillUnderWhiteLabel(accent()); }
    /// The fill of a control filled with `tint` under a white label.
    Q_INVOKABLE QColor filledTint(const QColor& tint) const { return fillUnderWhiteLabel(tint); }
    QColor separator() const { return systemColor(SystemColor::separator, colorScheme()); }
    QColor primaryLabel() const { return systemColor(SystemColor::primaryLabel, colorScheme()); }
    QColor secondaryLabel() const {
        return systemColor(SystemColor::secondaryLabel, colorScheme());
    }
    QColor controlBackground() const {
        return systemColor(SystemColor::controlBackground, colorScheme());
    }
    QColor highlightFill() const { return withOpacity(accent(), isDark_ ? 0.32 : 0.16); }

    QFont workspaceTitleFont() const { return kelvane::workspaceTitleFont(); }
    QFont roundedBold20Font() const { return kelvane::roundedBold20Font(); }
    QFont roundedSemibold18Font() const { return kelvane::roundedSemibold18Font(); }
    QFont sectionHeadlineFont() const { return kelvane::sectionHeadlineFont(); }
    QFont captionFont() const { return textStyleFont(TextStyle::caption); }
    QFont captionSemiboldFont() const { return textStyleFont(TextStyle::caption, QFont::DemiBold); }
    QFont caption2Font() const { return textStyleFont(TextStyle::caption2); }
    QFont caption2SemiboldFont() const {
        return textStyleFont(TextStyle::caption2, QFont::DemiBold);
    }
    QFont calloutFont() const { return textStyleFont(TextStyle::callout); }
    QFont subheadlineFont() const { return textStyleFont(TextStyle::subheadline); }
    QFont subheadlineSemiboldFont() const {
        return textStyleFont(TextStyle::subheadline, QFont::DemiBold);
    }
    QFont title3SemiboldFont() const { return textStyleFont(TextStyle::title3, QFont::DemiBold); }
    /// The system-disk hero card's headline: 32 pixels, bold.
    QFont heroHeadlineFont() const { return makeRoundedSystemFont(32, QFont::Bold); }

Q_SIGNALS:
    void isDarkChanged();
    /// The application font changed (the interface language chose other families): the fonts
    /// above carry the new families.
    void fontsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appearancePreferenceDidSet(AppAppearancePreference) { updateIsDark(); }
    void systemPrefersDarkDidSet(bool) { updateIsDark(); }
    void updateIsDark();
    void readDesktop();

    bool isDark_ = false;
    DesktopAppearancePortal* portal_ = nullptr;
};

} // namespace kelvane
