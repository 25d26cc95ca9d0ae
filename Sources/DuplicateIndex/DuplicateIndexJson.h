#pragma once

#include "Support/Date.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::duplicateindex {

/// Every file of the duplicate index: keys sorted, compact, "\/", ISO 8601 whole seconds.
inline const JsonEncoderOptions storeEncoding{JsonKeyOrder::sorted, false, true,
                                              JsonDateForm::iso8601};
inline const JsonDecoderOptions storeDecoding{JsonDateForm::iso8601};

/// Appends `text` quoted, as the store's encoding writes every text.
inline void appendStoreText(std::string& out, std::string_view text) {
    appendQuotedJsonText(out, text, storeEncoding.escapeSlashes);
}

/// Appends `text` escaped as appendStoreText escapes it, without the quotes.
inline void appendStoreTextEscapes(std::string& out, std::string_view text) {
    appendJsonTextEscapes(out, text, storeEncoding.escapeSlashes);
}

/// Appends `date` quoted, as the store's encoding writes every date. The dates of a file are
/// mostly one: each thread keeps the text of the last.
inline void appendStoreDate(std::string& out, Date date) {
    struct LastDate {
        std::optional<Date> date;
        std::string text;
    };
    thread_local LastDate last;
    if (last.date != date) {
        last.date.reset();
        last.text.clear();
        appendQuotedISO8601Date(last.text, date,
                                storeEncoding.dateForm == JsonDateForm::iso8601WithMilliseconds);
        last.date = date;
    }
    out += last.text;
}

/// Reads the store's dates as its decoder does, remembering the last one: the dates of a file are
/// mostly one.
class StoreDateParser {
public:
    std::optional<Date> parse(std::string_view text) {
        if (!lastText_.empty() && text == lastText_)
            return last_;
        const std::optional<Date> date = Date::fromISO8601(text, storeDecoding.fractionalSeconds);
        if (date) {
            lastText_.assign(text);
            last_ = *date;
        }
        return date;
    }

private:
    std::string lastText_;
    Date last_;
};

} // namespace kelvane::duplicateindex
