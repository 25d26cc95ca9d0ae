#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// What reading a credential found. "No item" and "unavailable" are kept apart: a store that
/// could not be asked must never be taken for one that holds nothing, or a caller would create
/// a new secret and save it over the one it could not read.
class CredentialLookup {
public:
    enum class Outcome { stored, noItem, unavailable };

    static CredentialLookup stored(std::string secret) {
        return {Outcome::stored, std::move(secret), {}};
    }
    static CredentialLookup noItem() { return {Outcome::noItem, {}, {}}; }
    static CredentialLookup unavailable(std::string reason) {
        return {Outcome::unavailable, {}, std::move(reason)};
    }

    Outcome outcome() const { return outcome_; }
    bool isStored() const { return outcome_ == Outcome::stored; }
    /// The secret when stored, else empty. Never log or show it.
    const std::string& secret() const { return secret_; }
    /// Why the store could not be asked, for a status text; empty unless unavailable.
    const std::string& reason() const { return reason_; }

private:
    CredentialLookup(Outcome outcome, std::string secret, std::string reason)
        : outcome_(outcome), secret_(std::move(secret)), reason_(std::move(reason)) {}

    Outcome outcome_;
    std::string secret_;
    std::string reason_;
};

/// The outcome of saving or removing a credential: empty reason on success.
class CredentialChange {
public:
    static CredentialChange succeeded() { return CredentialChange({}, {}); }
    static CredentialChange failed(std::string reason) {
        return CredentialChange(std::move(reason), {});
    }
    /// The disk (or the user's quota) holding `folder` is full.
    static CredentialChange noSpace(std::string folder, std::string reason) {
        return CredentialChange(std::move(reason), std::move(folder));
    }

    bool ok() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    /// The folder that had no room for the secret; none for any other outcome.
    const std::optional<std::string>& folderWithoutSpace() const { return folderWithoutSpace_; }

private:
    CredentialChange(std::string reason, std::optional<std::string> folderWithoutSpace)
        : reason_(std::move(reason)), folderWithoutSpace_(std::move(folderWithoutSpace)) {}
    std::string reason_;
    std::optional<std::string> folderWithoutSpace_;
};

/// A place that keeps small secrets by name. Calls may block (D-Bus, files): never call them on
/// the GUI thread. No implementation writes a secret to a log.
class SecureCredentialStore {
public:
    virtual ~SecureCredentialStore() = default;

    virtual CredentialLookup read(std::string_view name) = 0;
    /// Replaces the secret kept under `name`.
    virtual CredentialChange save(std::string_view name, std::string_view secret) = 0;
    /// Removing what is not there succeeds.
    virtual CredentialChange remove(std::string_view name) = 0;
};

} // namespace kelvane
