#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The font families the interface writes in for `languageCode` (an interface language code):
/// `desktopFamily` first, for Latin text and figures, then the installed faces of the language's
/// own script in the order of preference. Han characters and kana of one text then come from one
/// face; left to the system's fallback, a Korean face's Hanja stand beside another face's kana.
/// Languages in Latin or Cyrillic script, and a language none of whose faces is installed, get
/// the desktop family alone.
QStringList interfaceFontFamilies(std::string_view languageCode, const QString& desktopFamily,
                                  const QStringList& installedFamilies);

/// Keeps the application font in the families of the lookup's interface language, unhinted: from
/// its construction, and again after every change of the language. The desktop's font as it was
/// at construction is the base. Main thread only; needs a QGuiApplication. The lookup must outlive
/// it.
class InterfaceFontFollower {
public:
    explicit InterfaceFontFollower(LocalizationLookup& lookup);
    ~InterfaceFontFollower();
    InterfaceFontFollower(const InterfaceFontFollower&) = delete;
    InterfaceFontFollower& operator=(const InterfaceFontFollower&) = delete;

private:
    void apply();

    LocalizationLookup& lookup_;
    QFont desktopFont_;
    int observerID_;
};

} // namespace kelvane
