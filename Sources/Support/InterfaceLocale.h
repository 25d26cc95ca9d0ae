#pragma once

#include "Support/ByteUnitWords.h"

#include <memory>
#include <string>

namespace kelvane {

/// The locale with which numbers are written into user-visible texts: an ICU or POSIX locale
/// identifier ("de", "de_DE.UTF-8", "C"), the decimal separator it implies and the words of byte
/// counts, which the interface language's catalogue gives (English unless given). Unknown
/// identifiers write numbers as the root locale does.
class InterfaceLocale {
public:
    /// The locale-free form ("." as decimal separator), for logs and files.
    InterfaceLocale();
    explicit InterfaceLocale(std::string identifier);
    InterfaceLocale(std::string identifier, ByteUnitWords byteUnitWords);

    const std::string& identifier() const { return identifier_; }
    /// UTF-8; may be more than one byte (Arabic "٫").
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    const ByteUnitWords& byteUnitWords() const { return *byteUnitWords_; }

    friend bool operator==(const InterfaceLocale& left, const InterfaceLocale& right) {
        return left.identifier_ == right.identifier_ &&
               left.decimalSeparator_ == right.decimalSeparator_ &&
               left.byteUnitWords() == right.byteUnitWords();
    }

private:
    std::string identifier_;
    std::string decimalSeparator_;
    // Shared, because locales are copied into every formatter and the words never change.
    std::shared_ptr<const ByteUnitWords> byteUnitWords_;
};

} // namespace kelvane
