/*
 * Converts dates and simulator state codes into text for the review lists, and reads calendar days
 * back from text. The day functions share one strict ICU format fixed to GMT, so a day written by
 * one is read back by the other as the same day. The remaining functions take locale or language
 * from the lookup on each call.
 */
#include "Kelvane/DevCleanup/ReviewTextFormatting.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DevCleanupInlineTexts.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <cmath>
#include <memory>

namespace kelvane {

namespace {

/// The fixed day format, read and written alike in every locale and zone.
std::unique_ptr<icu::SimpleDateFormat> calendarDayFormat() {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8("yyyy-MM-dd"), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return nullptr;
    // The format takes ownership of the zone. A fixed zone keeps the result independent of the
    // machine's own setting.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8("GMT")));
    // A lenient format would roll an impossible day such as 2024-02-30 over into March; strict
    // parsing makes it fail.
    format->setLenient(false);
    return format;
}

// The position in the array is the state code, from 0 for "Creating" to 4 for "Shutting down", so
// entries must not be reordered. Within an entry the languages follow one fixed order, the same as
// in otherSimulatorState.
const std::array<InlineTranslatedText, 5> simulatorStateNames{{
    {{},
     "Creating",
     "Создаётся",
     "Wird erstellt",
     "Creándose",
     "Création",
     "作成中",
     "생성 중",
     "Wordt aangemaakt",
     "Criando",
     "正在创建"},
    {{},
     "Shutdown",
     "Выключено",
     "Ausgeschaltet",
     "Apagado",
     "Éteint",
     "シャットダウン",
     "종료됨",
     "Uitgeschakeld",
     "Desligado",
     "已关机"},
    {{},
     "Booting",
     "Загружается",
     "Startet",
     "Arrancando",
     "Démarrage",
     "起動中",
     "부팅 중",
     "Wordt opgestart",
     "Inicializando",
     "正在启动"},
    {{},
     "Booted",
     "Запущено",
     "Gestartet",
     "Arrancado",
     "Démarré",
     "起動済み",
     "부팅됨",
     "Opgestart",
     "Inicializado",
     "已启动"},
    {{},
     "Shutting down",
     "Выключается",
     "Wird heruntergefahren",
     "Apagándose",
     "Arrêt en cours",
     "シャットダウン中",
     "종료 중",
     "Wordt afgesloten",
     "Desligando",
     "正在关机"},
}};

const InlineTranslatedText otherSimulatorState{
    {},        "State %@", "Состояние %@", "Status %@", "Estado %@", "État %@",
    "状態 %@", "상태 %@",  "Status %@",    "Estado %@", "状态 %@"};

} // namespace

// Gives midnight GMT of the day, or nothing when the text is not exactly one day.
std::optional<Date> parseCalendarDayString(std::string_view text) {
    const std::unique_ptr<icu::SimpleDateFormat> format = calendarDayFormat();
    if (!format)
        return std::nullopt;
    const icu::UnicodeString day = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate parsed = format->parse(day, position);
    // ICU stops happily after a valid beginning, so the end position is compared too: "2024-05-01
    // copy" parses up to index 10 but is longer, and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != day.length())
        return std::nullopt;
    // ICU counts in milliseconds, Date in seconds.
    return Date::fromSecondsSince1970(parsed / 1000.0);
}

std::string calendarDayString(Date date) {
    const std::unique_ptr<icu::SimpleDateFormat> format = calendarDayFormat();
    // If ICU cannot supply the format, the first ten characters of the ISO text serve as the day.
    if (!format)
        return date.iso8601String().substr(0, 10);
    icu::UnicodeString text;
    format->format(date.secondsSince1970() * 1000.0, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

std::string longDateText(Date date, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier) {
    return longDateText(date, lookup.interfaceLocale(), timeZoneIdentifier);
}

std::string dateTimeText(Date date, LocalizationLookup& lookup,
                         std::string_view timeZoneIdentifier) {
    return abbreviatedDateShortTimeText(date, lookup.interfaceLocale(), timeZoneIdentifier);
}

// Code 3 gives the name at index 3, "Booted"; a code outside the array, such as 7 or a negative
// one, is shown as a number in the "State %@" pattern.
std::string simulatorStateText(std::int64_t stateCode, LocalizationLookup& lookup) {
    const std::string language = lookup.interfaceLanguageIdentifier();
    if (stateCode >= 0 && stateCode < static_cast<std::int64_t>(simulatorStateNames.size()))
        return std::string(simulatorStateNames[static_cast<std::size_t>(stateCode)].pick(language));
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(otherSimulatorState.pick(language), locale,
                        groupedIntegerText(stateCode, locale));
}

} // namespace kelvane
