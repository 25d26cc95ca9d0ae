#pragma once

#include <string>

namespace kelvane {

/// The locale with which numbers are written into user-visible texts: an ICU or POSIX locale
/// identifier ("de", "de_DE.UTF-8", "C") and the decimal separator it implies. Unknown
/// identifiers write numbers as the root locale does.
class InterfaceLocale {
public:
    /// The locale-free form ("." as decimal separator), for logs and files.
    InterfaceLocale();
    explicit InterfaceLocale(std::string identifier);

    const std::string& identifier() const { return identifier_; }
    /// UTF-8; may be more than one byte (Arabic "٫").
    const std::string& decimalSeparator() const { return decimalSeparator_; }

    friend bool operator==(const InterfaceLocale&, const InterfaceLocale&) = default;

private:
    std::string identifier_;
    std::string decimalSeparator_;
};

} // namespace kelvane
