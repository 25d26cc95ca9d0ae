#include "Kelvane/DesignSystem/InterfaceFont.h"

#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationLookup.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace kelvane {
namespace {

// Faces of each script's own design first (Noto Sans CJK comes with the set-up), then the
// shared fallback, which covers Han and kana alike.
QStringList preferredScriptFamilies(std::string_view code) {
    if (code == "ja")
        return {"Noto Sans CJK JP", "Noto Sans JP",        "IPAGothic",
                "IPAPGothic",       "IPAexGothic",         "VL Gothic",
                "TakaoPGothic",     "Droid Sans Japanese", "Droid Sans Fallback"};
    if (code == "ko")
        return {"Noto Sans CJK KR", "Noto Sans KR", "NanumGothic",
                "NanumBarunGothic", "UnDotum",      "Droid Sans Fallback"};
    if (code == "zh-Hans")
        return {"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei",
                "Droid Sans Fallback"};
    return {};
}

} // namespace

QStringList interfaceFontFamilies(std::string_view languageCode, const QString& desktopFamily,
                                  const QStringList& installedFamilies) {
    QStringList families{desktopFamily};
    for (const QString& family : preferredScriptFamilies(languageCode))
        if (installedFamilies.contains(family, Qt::CaseInsensitive) && !families.contains(family))
            families.append(family);
    return families;
}

InterfaceFontFollower::InterfaceFontFollower(LocalizationLookup& lookup)
    : lookup_(lookup), desktopFont_(QGuiApplication::font()),
      observerID_(lookup.addLanguageObserver([this] { apply(); })) {
    apply();
}

InterfaceFontFollower::~InterfaceFontFollower() {
    lookup_.removeLanguageObserver(observerID_);
}

void InterfaceFontFollower::apply() {
    const std::string code =
        normalizedLanguageCode(lookup_.interfaceLanguageIdentifier()).value_or("en");
    QFont font = desktopFont_;
    font.setFamilies(interfaceFontFamilies(code, desktopFont_.family(), QFontDatabase::families()));
    // The window draws its text from distance fields of the glyphs' outlines at their design size
    // and lays it out with design advances, so hinting never reaches the screen; yet FreeType
    // would still hint every glyph whose advance is measured at each size. For kanji and kana
    // that is its auto-hinter, tens of milliseconds of the first screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

} // namespace kelvane
