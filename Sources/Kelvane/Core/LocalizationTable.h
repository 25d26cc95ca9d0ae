#pragma once

#include <string_view>
#include <unordered_map>

namespace kelvane {

/// The compiled-in texts of one interface language: localisation key to text.
using LocalizationTable = std::unordered_map<std::string_view, std::string_view>;

/// The texts of an interface language code ("de", "pt-BR", …); an empty table for a language
/// that has none yet or an unknown code. The English table holds the English text of every key
/// whose owner gives one; a key another language lacks falls back to it.
const LocalizationTable& compiledInLocalizationTable(std::string_view code);

LocalizationTable englishLocalizationTexts();
LocalizationTable russianLocalizationTexts();

} // namespace kelvane
