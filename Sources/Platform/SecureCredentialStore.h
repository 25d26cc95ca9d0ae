#pragma once

#include "Support/KelvaneError.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

/// A credential store's failure that no file-system error tells. The Secret Service's own
/// messages come as they are; the states the store names itself carry their reason (and the
/// secret's path where one is at fault), so a screen can word them.
class CredentialStoreError : public KelvaneError {
public:
    enum class Reason {
        keyringLocked,
        noDefaultKeyring,
        secretIsSymbolicLink,
        secretNotRegularFile,
        secretOfAnotherUser,
        other
    };

    static CredentialStoreError keyringLocked() {
        return {Reason::keyringLocked, "the keyring is locked"};
    }
    static CredentialStoreError noDefaultKeyring() {
        return {Reason::noDefaultKeyring, "the Secret Service has no default keyring"};
    }
    static CredentialStoreError secretIsSymbolicLink(const std::string& path) {
        return {Reason::secretIsSymbolicLink, "a symbolic link stands in place of the secret",
                path};
    }
    static CredentialStoreError secretNotRegularFile(const std::string& path) {
        return {Reason::secretNotRegularFile, "the secret is not a regular file", path};
    }
    static CredentialStoreError secretOfAnotherUser(const std::string& path) {
        return {Reason::secretOfAnotherUser, "the secret belongs to another user", path};
    }
    static CredentialStoreError other(const std::string& description) {
        return {Reason::other, description};
    }

    Reason reason() const { return reason_; }
    /// The secret's file at fault; empty for a failure that names none.
    const std::string& path() const { return path_; }
    std::string typeName() const override { return "CredentialStoreError"; }

private:
    CredentialStoreError(Reason reason, const std::string& description, std::string path = {})
        : KelvaneError(description), reason_(reason), path_(std::move(path)) {}

    Reason reason_;
    std::string path_;
};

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
    static CredentialLookup unavailable(std::exception_ptr failure) {
        return {Outcome::unavailable, {}, std::move(failure)};
    }
    static CredentialLookup unavailable(const std::string& reason) {
        return unavailable(std::make_exception_ptr(CredentialStoreError::other(reason)));
    }

    Outcome outcome() const { return outcome_; }
    bool isStored() const { return outcome_ == Outcome::stored; }
    /// The secret when stored, else empty. Never log or show it.
    const std::string& secret() const { return secret_; }
    /// Why the store could not be asked, to be worded where it is shown; none unless
    /// unavailable.
    const std::exception_ptr& failure() const { return failure_; }
    /// The failure in the system's words, for logs; empty unless unavailable.
    std::string reason() const { return failure_ ? localizedDescription(failure_) : std::string(); }

private:
    CredentialLookup(Outcome outcome, std::string secret, std::exception_ptr failure)
        : outcome_(outcome), secret_(std::move(secret)), failure_(std::move(failure)) {}

    Outcome outcome_;
    std::string secret_;
    std::exception_ptr failure_;
};

/// The outcome of saving or removing a credential: no failure on success.
class CredentialChange {
public:
    static CredentialChange succeeded() { return CredentialChange({}, {}); }
    static CredentialChange failed(std::exception_ptr failure) {
        return CredentialChange(std::move(failure), {});
    }
    static CredentialChange failed(const std::string& reason) {
        return failed(std::make_exception_ptr(CredentialStoreError::other(reason)));
    }
    /// The disk (or the user's quota) holding `folder` is full.
    static CredentialChange noSpace(std::string folder, std::exception_ptr failure) {
        return CredentialChange(std::move(failure), std::move(folder));
    }

    bool ok() const { return !failure_; }
    /// Why it failed, to be worded where it is shown; none on success.
    const std::exception_ptr& failure() const { return failure_; }
    /// The failure in the system's words, for logs; empty on success.
    std::string reason() const { return failure_ ? localizedDescription(failure_) : std::string(); }
    /// The folder that had no room for the secret; none for any other outcome.
    const std::optional<std::string>& folderWithoutSpace() const { return folderWithoutSpace_; }

private:
    CredentialChange(std::exception_ptr failure, std::optional<std::string> folderWithoutSpace)
        : failure_(std::move(failure)), folderWithoutSpace_(std::move(folderWithoutSpace)) {}
    std::exception_ptr failure_;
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
