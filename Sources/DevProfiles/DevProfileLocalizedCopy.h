#pragma once

#include <string>

namespace kelvane {

/// One built-in text by its localisation key and English default; the application looks it up
/// in the interface language's catalogue when it shows it.
struct DevProfileLocalizedCopy {
    std::string key;
    std::string english;

    friend bool operator==(const DevProfileLocalizedCopy&,
                           const DevProfileLocalizedCopy&) = default;
};

} // namespace kelvane
