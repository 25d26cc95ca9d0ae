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

/// The installed family that fontconfig gives the desktop's family (often a generic one, "Sans
/// Serif") for text in `languageCode` (an interface language code); `desktopFamily` itself when
/// nothing matches. Left to Qt, the process's locale would choose it: an English interface under
/// a Korean locale would write its Latin text, and its bold titles, in a Korean face.
QString desktopFamilyForLanguage(const QString& desktopFamily, std::string_view languageCode);

/// Lets Qt share one font engine of each installed face of a CJK interface language among the
/// scripts of its texts. Qt keeps a face's engine for kanji, kana and CJK punctuation apart, each
/// with its own fontconfig match and glyph metrics per size and weight, unless fontconfig counts
/// the face as writing English; Droid Sans Fallback, which has no Latin letters, does not. This
/// process's fontconfig gets a copy of each such face that does; Latin text still comes from the
/// desktop family ahead of it. Call before the first use of fonts (before the QGuiApplication).
void shareScriptFaceEnginesAmongScripts();

/// Keeps the application font in the families of the lookup's interface language, the desktop's
/// family as fontconfig gives it for that language first, unhinted: from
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
