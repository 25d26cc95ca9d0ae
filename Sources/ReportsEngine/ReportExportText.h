#pragma once

#include "ReportsEngine/ReportExportFormat.h"
#include "Support/JsonWriter.h"

#include <string>
#include <string_view>
#include <vector>

// What the report exporters share: the JSON form of every export and the text helpers of their
// Markdown and CSV forms.
namespace kelvane::reportexport {

/// Pretty-printed with sorted keys, "/" escaped, dates in ISO 8601.
inline constexpr JsonEncoderOptions jsonEncoding{.keyOrder = JsonKeyOrder::sorted,
                                                 .prettyPrinted = true,
                                                 .escapeSlashes = true,
                                                 .dateForm = JsonDateForm::iso8601};

/// The lines joined by line feeds, none after the last.
std::string joinedLines(const std::vector<std::string>& lines);

/// `text` with every `character` replaced by `replacement`.
std::string replacingAll(std::string_view text, char character, std::string_view replacement);

/// The report in `format`: its JSON form, or what `markdown` or `csv` makes of it.
template <typename Report, typename Markdown, typename Csv>
std::string exportText(const Report& report, ReportExportFormat format, Markdown&& markdown,
                       Csv&& csv) {
    switch (format) {
    case ReportExportFormat::json:
        return encodeJson(report, jsonEncoding);
    case ReportExportFormat::markdown:
        return markdown(report);
    case ReportExportFormat::csv:
        return csv(report);
    }
    return {};
}

} // namespace kelvane::reportexport
