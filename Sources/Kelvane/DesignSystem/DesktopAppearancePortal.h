#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <optional>

namespace kelvane {

/// The appearance settings the desktop publishes through its portal
/// (org.freedesktop.portal.Settings on the session bus): the colour scheme, the contrast and
/// whether animations are on. Every answer is none when the portal, or the setting, is not there.
class DesktopAppearancePortal : public QObject {
    Q_OBJECT

public:
    explicit DesktopAppearancePortal(QObject* parent = nullptr);

    /// True for "prefer dark", false for "prefer light", none for "no preference".
    std::optional<bool> prefersDark() const;
    std::optional<bool> animationsEnabled() const;
    /// The portal's contrast setting, else GNOME's high-contrast switch that the portal relays.
    std::optional<bool> prefersHighContrast() const;

    /// The colour-scheme value of the portal (0 no preference, 1 prefer dark, 2 prefer light).
    static std::optional<bool> prefersDarkFromColorScheme(unsigned colorScheme);
    /// The contrast value of the portal (0 no preference, 1 higher contrast).
    static std::optional<bool> prefersHighContrastFromContrast(unsigned contrast);

Q_SIGNALS:
    /// A setting this class reads has changed.
    void changed();

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::optional<QVariant> read(const QString& group, const QString& key) const;
};

} // namespace kelvane
