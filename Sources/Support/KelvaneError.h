#pragma once

#include <stdexcept>
#include <string>

namespace kelvane {

/// Base of every error the system throws. Each error enumeration of the system is one subclass
/// that carries its case; `typeName()` is stable text for logs, `localizedDescription()` is
/// what a user may be shown.
class KelvaneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    virtual std::string typeName() const = 0;
    virtual std::string localizedDescription() const { return what(); }
};

} // namespace kelvane
