/*
 * Asks the desktop's settings portal over the session bus for appearance preferences and announces
 * when one of them changes. Each getter makes a fresh blocking call through one shared read
 * function, strips the D-Bus wrapping and turns the raw value into yes, no or no answer. Nothing
 * is cached: the change signal carries no value, so a receiver calls the getters again.
 */
#include "Kelvane/DesignSystem/DesktopAppearancePortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace kelvane {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString contrastKey = QStringLiteral("contrast");
const QString accessibilityGroup = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString highContrastKey = QStringLiteral("high-contrast");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Read (the first version of the interface) wraps the value in one more variant.
QVariant unwrapped(QVariant value) {
    // Peels one layer a turn: a variant holding a variant holding the number 1 comes out as plain
    // 1 after two turns, and a plain value passes straight through.
    while (value.canConvert<QDBusVariant>() &&
           value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A QDBusArgument is still in marshalled form. The variant taken out of it may be wrapped
    // again, hence the recursive call.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QDBusVariant inner;
        value.value<QDBusArgument>() >> inner;
        return unwrapped(inner.variant());
    }
    return value;
}

} // namespace

DesktopAppearancePortal::DesktopAppearancePortal(QObject* parent) : QObject(parent) {
    // The slot is matched by its text at run time, so renaming it or changing its parameters must
    // be mirrored here; the compiler does not notice a mismatch.
    QDBusConnection::sessionBus().connect(portalService, portalPath, settingsInterface,
                                          QStringLiteral("SettingChanged"), this,
                                          SLOT(settingChanged(QString, QString, QDBusVariant)));
}

std::optional<bool> DesktopAppearancePortal::prefersDarkFromColorScheme(unsigned colorScheme) {
    switch (colorScheme) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> DesktopAppearancePortal::prefersHighContrastFromContrast(unsigned contrast) {
    switch (contrast) {
    // Unlike 0 in the colour scheme, 0 here is a definite answer. The GNOME switch is therefore
    // consulted only when the contrast value is absent, not convertible or something other than 0
    // and 1.
    case 0:
        return false;
    case 1:
        return true;
    default:
        return std::nullopt;
    }
}

std::optional<bool> DesktopAppearancePortal::prefersDark() const {
    const auto value = read(appearanceGroup, colorSchemeKey);
    if (!value || !value->canConvert<unsigned>())
        return std::nullopt;
    return prefersDarkFromColorScheme(value->toUInt());
}

std::optional<bool> DesktopAppearancePortal::animationsEnabled() const {
    const auto value = read(interfaceGroup, animationsKey);
    // Requires a real bool, since QVariant would also convert numbers and strings, and a stray
    // value would then pass for a setting.
    if (!value || value->metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value->toBool();
}

std::optional<bool> DesktopAppearancePortal::prefersHighContrast() const {
    if (const auto contrast = read(appearanceGroup, contrastKey);
        contrast && contrast->canConvert<unsigned>())
        if (const auto answer = prefersHighContrastFromContrast(contrast->toUInt()))
            return answer;
    const auto highContrast = read(accessibilityGroup, highContrastKey);
    if (!highContrast || highContrast->metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return highContrast->toBool();
}

void DesktopAppearancePortal::settingChanged(const QString& group, const QString& key,
                                             const QDBusVariant&) {
    // Must list the same group and key pairs that the getters read. A getter for a new setting
    // needs its pair here, or its changes go unannounced.
    if ((group == appearanceGroup && (key == colorSchemeKey || key == contrastKey)) ||
        (group == interfaceGroup && key == animationsKey) ||
        (group == accessibilityGroup && key == highContrastKey))
        Q_EMIT changed();
}

std::optional<QVariant> DesktopAppearancePortal::read(const QString& group,
                                                      const QString& key) const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    // Tries the newer method first and falls back to the older one when that call fails.
    for (const QString& method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
        call << group << key;
        // The portal answers at once when it runs; a short wait keeps a missing one from
        // holding up the window.
        const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
        // Errors and timeouts arrive as another message type and lead to the next method. A portal
        // that never replies thus blocks the thread for up to a second per read, and
        // prefersHighContrast may read twice.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return unwrapped(reply.arguments().constFirst());
    }
    return std::nullopt;
}

} // namespace kelvane
