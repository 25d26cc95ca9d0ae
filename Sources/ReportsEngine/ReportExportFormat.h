/*
 * Ties each report export format to the raw text that stands for it and to the extension of a file
 * holding it.
 */
#pragma once

#include "Support/RawEnum.h"

#include <string_view>

namespace kelvane {

/// The formats a report can be exported in.
enum class ReportExportFormat { json, markdown, csv };

template <>
struct RawEnumTraits<ReportExportFormat> {
    static constexpr std::array<std::pair<ReportExportFormat, std::string_view>, 3> cases{{
        {ReportExportFormat::json, "json"},
        {ReportExportFormat::markdown, "markdown"},
        {ReportExportFormat::csv, "csv"},
    }};
};

// Not interchangeable with the raw values: Markdown is "markdown" there and "md" here.
constexpr std::string_view fileExtension(ReportExportFormat format) {
    switch (format) {
    case ReportExportFormat::json:
        return "json";
    case ReportExportFormat::markdown:
        return "md";
    case ReportExportFormat::csv:
        return "csv";
    }
    return {};
}

} // namespace kelvane
