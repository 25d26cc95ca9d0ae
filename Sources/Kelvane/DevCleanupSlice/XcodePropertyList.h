#pragma once

#include "Support/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// The top-level dictionary of a property list file that Xcode keeps beside its data
/// ("Info.plist", "device.plist"). A file that is missing, unreadable, too large, not a property
/// list (XML or binary) or not a dictionary reads as an empty one. A value of another type than
/// the one asked for is absent. Keys match exactly.
class XcodePropertyList {
public:
    static XcodePropertyList read(const std::string& path);
    static XcodePropertyList parse(std::string_view bytes);

    std::optional<std::string> string(std::string_view key) const;
    std::optional<Date> date(std::string_view key) const;
    /// An integer, or a real number's integer part.
    std::optional<std::int64_t> number(std::string_view key) const;
    /// A string inside the dictionary stored under `dictionaryKey`.
    std::optional<std::string> nestedString(std::string_view dictionaryKey,
                                            std::string_view key) const;

private:
    struct NodeDeleter {
        void operator()(void* node) const;
    };

    explicit XcodePropertyList(std::shared_ptr<void> root) : root_(std::move(root)) {}
    void* item(std::string_view key) const;

    std::shared_ptr<void> root_;
};

} // namespace kelvane
