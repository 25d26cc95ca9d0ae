#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::duplicateindex {

/// A handful of distinct texts (version names, volumes, algorithm names) numbered in the order
/// they came, so that compact records hold a small number for each: a scan meets only a few, so
/// they are found by a plain search. Not safe from two threads at once.
class FewTexts {
public:
    /// The number of `text`, given it now when it is new; throws std::length_error once the
    /// numbers run out.
    std::uint16_t intern(std::string_view text) {
        const auto found = std::find(texts_.begin(), texts_.end(), text);
        if (found != texts_.end())
            return static_cast<std::uint16_t>(found - texts_.begin());
        if (texts_.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("too many distinct texts in compact hash records");
        texts_.emplace_back(text);
        return static_cast<std::uint16_t>(texts_.size() - 1);
    }

    const std::string& operator[](std::uint16_t number) const { return texts_[number]; }
    std::size_t size() const { return texts_.size(); }

private:
    std::vector<std::string> texts_;
};

} // namespace kelvane::duplicateindex
