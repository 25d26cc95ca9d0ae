#include "Platform/SaveFilePicker.h"

#include "Support/HexDigit.h"

namespace kelvane {
namespace {

constexpr std::string_view fileScheme = "file://";

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            bytes.push_back(text[index]);
            continue;
        }
        // An escape needs two digits after the sign: a text ending in "%2" is refused, while "%20"
        // gives 2 * 16 + 0 = 32, a space.
        if (index + 2 >= text.size())
            return std::nullopt;
        const int high = hexDigitValue(text[index + 1]);
        const int low = hexDigitValue(text[index + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
        index += 2;
    }
    return bytes;
}

} // namespace

std::optional<std::string> localPathOfFileUri(std::string_view uri) {
    if (!uri.starts_with(fileScheme))
        return std::nullopt;
    std::string_view rest = uri.substr(fileScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    // Decoding follows the split, so an escaped "%2F" cannot shift where the host ends. The slash
    // is kept, which makes the path absolute.
    std::optional<std::string> path = percentDecoded(rest.substr(slash));
    if (!path || *path == "/")
        return std::nullopt;
    return path;
}

} // namespace kelvane
