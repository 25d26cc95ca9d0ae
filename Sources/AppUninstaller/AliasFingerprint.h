#pragma once

#include <string>

namespace kelvane {

/// An alias of an application as written, with its fingerprint.
struct AliasFingerprint {
    std::string label;
    std::string fingerprint;

    friend bool operator==(const AliasFingerprint&, const AliasFingerprint&) = default;
};

} // namespace kelvane
