#pragma once

#include "Platform/SecureCredentialStore.h"
#include "Support/Hashing.h"

#include <exception>
#include <mutex>
#include <optional>
#include <string>

namespace kelvane {

/// A credential store held in memory, for tests and previews. It can be made unavailable to
/// stand for a locked keyring or a failing D-Bus call. Safe to call from any thread.
class InMemoryCredentialStore : public SecureCredentialStore {
public:
    CredentialLookup read(std::string_view name) override;
    CredentialChange save(std::string_view name, std::string_view secret) override;
    CredentialChange remove(std::string_view name) override;

    /// While set, every call fails with `reason` (or `failure`); none lifts it.
    void setUnavailable(std::optional<std::string> reason);
    void setUnavailable(std::exception_ptr failure);
    /// While set, saves fail with `reason` (or `failure`) and reads still answer, as a Secret
    /// Service without a default keyring does.
    void setSaveFailure(std::optional<std::string> reason);
    void setSaveFailure(std::exception_ptr failure);

private:
    std::mutex mutex_;
    StringKeyedMap<std::string> secrets_;
    std::exception_ptr unavailable_;
    std::exception_ptr saveFailure_;
};

} // namespace kelvane
