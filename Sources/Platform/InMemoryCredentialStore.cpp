/*
 * Keeps secrets in a map and answers from it unless a test has set a failure. Each call holds the
 * one mutex throughout, so a failure set from another thread applies to whole calls, never to half
 * of one.
 */
#include "Platform/InMemoryCredentialStore.h"

namespace kelvane {
namespace {

std::exception_ptr failureOf(const std::optional<std::string>& reason) {
    // A null exception_ptr stands for "no failure", so passing no reason clears one set earlier.
    return reason ? std::make_exception_ptr(CredentialStoreError::other(*reason)) : nullptr;
}

} // namespace

CredentialLookup InMemoryCredentialStore::read(std::string_view name) {
    const std::lock_guard lock(mutex_);
    if (unavailable_)
        return CredentialLookup::unavailable(unavailable_);
    const auto found = secrets_.find(name);
    if (found == secrets_.end())
        return CredentialLookup::noItem();
    return CredentialLookup::stored(found->second);
}

CredentialChange InMemoryCredentialStore::save(std::string_view name, std::string_view secret) {
    const std::lock_guard lock(mutex_);
    if (unavailable_)
        return CredentialChange::failed(unavailable_);
    // Checked after unavailable_, whose failure is the one reported when both are set.
    if (saveFailure_)
        return CredentialChange::failed(saveFailure_);
    secrets_.insert_or_assign(std::string(name), std::string(secret));
    return CredentialChange::succeeded();
}

CredentialChange InMemoryCredentialStore::remove(std::string_view name) {
    const std::lock_guard lock(mutex_);
    if (unavailable_)
        return CredentialChange::failed(unavailable_);
    // Removing a name that is not stored succeeds too, so a repeated remove is harmless.
    if (const auto found = secrets_.find(name); found != secrets_.end())
        secrets_.erase(found);
    return CredentialChange::succeeded();
}

void InMemoryCredentialStore::setUnavailable(std::optional<std::string> reason) {
    // Takes no lock here: the overload it calls locks the mutex, which is not recursive.
    setUnavailable(failureOf(reason));
}

void InMemoryCredentialStore::setUnavailable(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    unavailable_ = std::move(failure);
}

void InMemoryCredentialStore::setSaveFailure(std::optional<std::string> reason) {
    setSaveFailure(failureOf(reason));
}

void InMemoryCredentialStore::setSaveFailure(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    saveFailure_ = std::move(failure);
}

} // namespace kelvane
