#pragma once

#include "Platform/SecureCredentialStore.h"
#include "Support/Environment.h"

#include <string>

namespace kelvane {

/// Whether a Secret Service can be asked on the session bus, and why not when it cannot.
struct SecretServicePresence {
    enum class State { reachable, noSessionBus, noProvider };
    State state;
    /// What was found, for a status text; empty when reachable.
    std::string detail;

    bool isReachable() const { return state == State::reachable; }
};

/// Looks for a session bus (`DBUS_SESSION_BUS_ADDRESS`, else `$XDG_RUNTIME_DIR/bus`; a bus is
/// never launched) and on it an owner of "org.freedesktop.secrets" or a service that activates
/// it. Blocks for at most a few seconds.
SecretServicePresence probeSecretService(const EnvironmentLookup& environment);

/// Credentials in the Secret Service of the session (GNOME Keyring, KWallet), through libsecret.
/// Each credential is one item of the default collection, labelled and looked up by its name.
/// A locked item or collection is unlocked through the service's own prompt when
/// `UnlockPolicy::prompt`; with `UnlockPolicy::reportLocked` (and when the prompt is dismissed)
/// the store answers unavailable instead. D-Bus failures are unavailable too, never "no item".
class SecretServiceCredentialStore : public SecureCredentialStore {
public:
    enum class UnlockPolicy { prompt, reportLocked };

    explicit SecretServiceCredentialStore(UnlockPolicy unlockPolicy = UnlockPolicy::prompt);

    CredentialLookup read(std::string_view name) override;
    CredentialChange save(std::string_view name, std::string_view secret) override;
    CredentialChange remove(std::string_view name) override;

private:
    UnlockPolicy unlockPolicy_;
};

} // namespace kelvane
