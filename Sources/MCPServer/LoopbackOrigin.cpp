/*
 * Decides whether a Host or Origin header names a loopback host by splitting it into host and port
 * and matching the host against three spellings. Both public checks accept a null pointer as an
 * absent header.
 */
#include "MCPServer/LoopbackOrigin.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kelvane {
namespace {

// Only `text` is folded, and only its ASCII letters, so `lowerCase` must already be in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
           });
}

// The five-digit limit keeps stoi from overflowing: "65535" passes, "65536" is refused by value
// and "123456" by length.
bool isPort(std::string_view text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoi(std::string(text)) <= 65'535;
}

/// `authority` is host, optionally ":" and a port.
bool isLoopbackAuthority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    // Brackets are handled first because the address itself contains colons: "[::1]:8080" gives
    // host "[::1]" and port "8080", while "[::1]x" is refused.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(0, close + 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return false;
            hasPort = true;
            port = rest.substr(1);
        }
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        hasPort = true;
        port = authority.substr(colon + 1);
    }
    // An empty port, as in "localhost:", is refused too.
    if (hasPort && !isPort(port))
        return false;
    return host == "127.0.0.1" || host == "[::1]" || equalsIgnoringCase(host, "localhost");
}

} // namespace

bool isLoopbackHost(const std::string* hostHeader) {
    return hostHeader == nullptr || isLoopbackAuthority(*hostHeader);
}

bool isLoopbackOrigin(const std::string* originHeader) {
    if (originHeader == nullptr)
        return true;
    constexpr std::string_view scheme = "http://";
    const std::string_view origin = *originHeader;
    if (origin.size() <= scheme.size() ||
        !equalsIgnoringCase(origin.substr(0, scheme.size()), scheme))
        return false;
    return isLoopbackAuthority(origin.substr(scheme.size()));
}

} // namespace kelvane
