#pragma once

#include <optional>
#include <string>

namespace kelvane {

/// One built-in text in up to ten languages. English and Russian are always there; a missing
/// translation falls back to English.
struct DevProfileLocalizedCopy {
    std::string english;
    std::string russian;
    std::optional<std::string> german;
    std::optional<std::string> spanish;
    std::optional<std::string> french;
    std::optional<std::string> japanese;
    std::optional<std::string> korean;
    std::optional<std::string> dutch;
    std::optional<std::string> portugueseBrazil;
    std::optional<std::string> chineseSimplified;

    friend bool operator==(const DevProfileLocalizedCopy&,
                           const DevProfileLocalizedCopy&) = default;

    /// The text for an interface language code, chosen by a prefix test of the lower-cased code
    /// (so "pt-PT" reads the Brazilian text and "zh-Hant" reads English).
    std::string resolved(const std::optional<std::string>& languageCode) const;
};

} // namespace kelvane
