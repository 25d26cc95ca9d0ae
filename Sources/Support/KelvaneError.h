#pragma once

#include <exception>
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

/// What a user may be shown of any error: a KelvaneError's localised description, another
/// exception's message, or "Unknown error".
inline std::string localizedDescription(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const KelvaneError& kelvaneError) {
        return kelvaneError.localizedDescription();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace kelvane
