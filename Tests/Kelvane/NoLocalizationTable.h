#pragma once

#include "Kelvane/Core/LocalizationCatalogue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kelvane::testing {

/// A catalogue written out in a test: key to text, whatever default the caller passes.
class LocalizationTable final : public LocalizationCatalogue {
public:
    LocalizationTable() = default;
    LocalizationTable(std::initializer_list<std::pair<const std::string, std::string>> texts)
        : texts_(texts) {}

    std::optional<std::string> text(std::string_view key, std::string_view) const override {
        const auto found = texts_.find(std::string(key));
        if (found == texts_.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::unordered_map<std::string, std::string> texts_;
};

/// The catalogue source of a lookup without translations: every key resolves to the default its
/// caller passes.
inline const LocalizationCatalogue& noLocalizationTable(std::string_view) {
    return emptyLocalizationCatalogue();
}

} // namespace kelvane::testing

namespace kelvane {
using testing::LocalizationTable;
} // namespace kelvane
