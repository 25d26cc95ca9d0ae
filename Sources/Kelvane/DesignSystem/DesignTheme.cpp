/*
 * Works out whether the interface is dark and passes on desktop settings and font changes.
 * `followDesktop` creates the portal, whose changes run `readDesktop`; the properties written
 * there lead to `updateIsDark`, which signals only a real change.
 */
#include "Kelvane/DesignSystem/DesignTheme.h"

#include "Kelvane/DesignSystem/DesktopAppearancePortal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace kelvane {

namespace {

bool paletteIsDark() {
    const QPalette palette = QGuiApplication::palette();
    // A window darker than its text means a dark palette: lightness 40 under text of 230 gives
    // true.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

} // namespace

DesignTheme::DesignTheme(QObject* parent) : QObject(parent) {
    if (qGuiApp != nullptr)
        qGuiApp->installEventFilter(this);
}

bool DesignTheme::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees the events of other objects as well, so the receiver
    // is checked too.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange)
        Q_EMIT fontsChanged();
    return QObject::eventFilter(watched, event);
}

DesignTheme::~DesignTheme() = default;

DesignTheme* DesignTheme::create(QQmlEngine*, QJSEngine*) {
    auto* theme = new DesignTheme;
    theme->followDesktop();
    return theme;
}

void DesignTheme::followDesktop() {
    if (portal_)
        return;
    portal_ = new DesktopAppearancePortal(this);
    connect(portal_, &DesktopAppearancePortal::changed, this, &DesignTheme::readDesktop);
    readDesktop();
}

void DesignTheme::readDesktop() {
    setSystemPrefersDark(portal_->prefersDark().value_or(paletteIsDark()));
    // The portal reports animations as enabled, the property is the reverse: no answer counts as
    // enabled and leaves `reduceMotion` false.
    setReduceMotion(!portal_->animationsEnabled().value_or(true));
    setIncreasedContrast(portal_->prefersHighContrast().value_or(false));
}

void DesignTheme::updateIsDark() {
    bool dark = systemPrefersDark();
    if (appearancePreference() == AppAppearancePreference::light)
        dark = false;
    else if (appearancePreference() == AppAppearancePreference::dark)
        dark = true;
    if (dark == isDark_)
        return;
    isDark_ = dark;
    Q_EMIT isDarkChanged();
}

} // namespace kelvane
