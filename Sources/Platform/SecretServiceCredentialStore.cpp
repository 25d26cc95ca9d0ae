/*
 * Keeps credentials as items of the session's Secret Service through libsecret, and separately
 * tells whether such a service can be asked at all. The probe speaks plain D-Bus over its own
 * connection, while read, save and remove each start by getting libsecret's service proxy and
 * report a failure there as their own result. Items are described by one schema holding the
 * credential's name; searching uses a variant of it that ignores the schema name. GLib results go
 * into owning pointers soon after each call, so early returns release them. The store itself holds
 * no state but its unlock policy.
 */
#include "Platform/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace kelvane {
namespace {

constexpr const char* secretServiceBusName = "org.freedesktop.secrets";
// Applies to each bus call separately; a probe that makes both of its calls can wait twice this
// long for replies.
constexpr int busCallTimeoutMilliseconds = 5000;

const SecretSchema* credentialSchema() {
    // The entry with a null name ends the attribute list. The schema is static because callers
    // receive its address.
    static const SecretSchema schema = {
        "app.kelvane.Credential",
        SECRET_SCHEMA_NONE,
        {{"credential", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// The same attributes without the schema's name, for searches: a daemon that has loaded a locked
// keyring from its file matches an item only on its own hashed attributes, so a search that also
// asks for "xdg:schema" finds nothing there and a locked token would read as never made.
const SecretSchema* credentialSearchSchema() {
    // Copied from the credential schema so that both describe the same attributes; only the flag
    // differs. The copy is made once, on first use.
    static const SecretSchema schema = [] {
        SecretSchema searched = *credentialSchema();
        searched.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        return searched;
    }();
    return &schema;
}

// These deleters let unique_ptr release GLib values. unique_ptr skips its deleter for null, so an
// error pointer that was never set needs no check before it goes out of scope.
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GHashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct GVariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

using ErrorPointer = std::unique_ptr<GError, GErrorFree>;
template <typename T>
using ObjectPointer = std::unique_ptr<T, GObjectUnref>;
using AttributesPointer = std::unique_ptr<GHashTable, GHashTableUnref>;
using VariantPointer = std::unique_ptr<GVariant, GVariantUnref>;

/// A GList of GObjects, unreferenced with the list.
class ObjectList {
public:
    // Takes over the list and one reference to each element. A null pointer is GLib's empty list,
    // so it needs no special case here or in the destructor.
    explicit ObjectList(GList* list) : list_(list) {}
    ~ObjectList() { g_list_free_full(list_, g_object_unref); }
    // A copy would free the same nodes and drop the same references a second time.
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    GList* get() const { return list_; }

private:
    GList* list_;
};

std::string messageOf(const GError* error, std::string_view fallback) {
    return error != nullptr && error->message != nullptr ? std::string(error->message)
                                                         : std::string(fallback);
}

// An address in the environment wins, and an empty variable counts as unset. Otherwise a runtime
// folder of "/run/user/1000" gives "unix:path=/run/user/1000/bus", but only if a socket exists
// there.
std::optional<std::string> sessionBusAddress(const EnvironmentLookup& environment) {
    if (auto address = environment("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty())
        return address;
    const auto runtimeFolder = environment("XDG_RUNTIME_DIR");
    if (!runtimeFolder || runtimeFolder->empty())
        return std::nullopt;
    const std::string socketPath = *runtimeFolder + "/bus";
    struct stat status {};
    if (::stat(socketPath.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    return "unix:path=" + socketPath;
}

// Calls a method of the bus daemon itself. The reply is null on failure, including a reply of
// another type than `replyType`, so callers can unpack a non-null one without checking its shape.
// `error` is replaced by each call and cleared by a successful one. A floating `parameters` value
// is consumed by the call, so callers do not release it.
VariantPointer callBus(GDBusConnection* connection, const char* method, GVariant* parameters,
                       const GVariantType* replyType, ErrorPointer& error) {
    GError* raw = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        parameters, replyType, G_DBUS_CALL_FLAGS_NONE, busCallTimeoutMilliseconds, nullptr, &raw);
    error.reset(raw);
    return VariantPointer(reply);
}

bool nameHasOwner(GDBusConnection* connection, ErrorPointer& error) {
    const VariantPointer reply =
        callBus(connection, "NameHasOwner", g_variant_new("(s)", secretServiceBusName),
                G_VARIANT_TYPE("(b)"), error);
    // GLib writes a gboolean, which is as wide as an int, so a C++ bool cannot receive it. Without
    // a reply it stays FALSE, and only `error` tells a failed call from a name without an owner.
    gboolean owned = FALSE;
    if (reply)
        g_variant_get(reply.get(), "(b)", &owned);
    return owned != FALSE;
}

bool nameIsActivatable(GDBusConnection* connection, ErrorPointer& error) {
    const VariantPointer reply =
        callBus(connection, "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), error);
    if (!reply)
        return false;
    GVariantIter* names = nullptr;
    g_variant_get(reply.get(), "(as)", &names);
    bool found = false;
    // "&s" lends a pointer into the reply instead of copying the string, so `name` must not
    // outlive `reply`. `found` is tested first, which ends the walk at the first match.
    const gchar* name = nullptr;
    while (!found && g_variant_iter_next(names, "&s", &name))
        found = g_strcmp0(name, secretServiceBusName) == 0;
    // Unpacking "as" allocated this iterator; the reply does not own it.
    g_variant_iter_free(names);
    return found;
}

AttributesPointer attributesFor(std::string_view name) {
    // A string_view need not end in a null byte, which the C call requires. The table keeps its
    // own copies, so `text` may go when the function returns.
    const std::string text(name);
    return AttributesPointer(
        secret_attributes_build(credentialSchema(), "credential", text.c_str(), nullptr));
}

struct ServiceOrFailure {
    ObjectPointer<SecretService> service;
    std::string failure;
};

// Either `service` is set and `failure` is empty, or `service` is null and `failure` says why.
ServiceOrFailure connectToService() {
    GError* raw = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &raw);
    const ErrorPointer error(raw);
    if (service == nullptr)
        return {nullptr, messageOf(error.get(), "the Secret Service cannot be reached")};
    return {ObjectPointer<SecretService>(service), {}};
}

/// Unlocks `objects` (items or collections) through the service's prompt; true when all are
/// unlocked afterwards. A prompt that failed or was dismissed leaves the keyring locked.
bool unlock(SecretService* service, GList* objects) {
    GList* unlockedRaw = nullptr;
    GError* raw = nullptr;
    secret_service_unlock_sync(service, objects, nullptr, &unlockedRaw, &raw);
    const ErrorPointer error(raw);
    const ObjectList unlocked(unlockedRaw);
    // The counts are compared because a dismissed prompt may come back without an error: one
    // object asked for and none unlocked gives 0 >= 1, so false.
    return !error && g_list_length(unlocked.get()) >= g_list_length(objects);
}

} // namespace

SecretServicePresence probeSecretService(const EnvironmentLookup& environment) {
    using State = SecretServicePresence::State;
    const auto address = sessionBusAddress(environment);
    if (!address)
        return {State::noSessionBus, "no session bus address"};
    // The connection is private to this probe, not the process-wide shared one, so closing it
    // below disturbs no other user of the bus.
    GError* raw = nullptr;
    const ObjectPointer<GDBusConnection> connection(g_dbus_connection_new_for_address_sync(
        address->c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &raw));
    ErrorPointer error(raw);
    if (!connection)
        return {State::noSessionBus, messageOf(error.get(), "the session bus cannot be reached")};
    // A running owner settles the question; only otherwise is the list of activatable services
    // asked for. The second call overwrites the first one's error.
    const bool reachable =
        nameHasOwner(connection.get(), error) || nameIsActivatable(connection.get(), error);
    g_dbus_connection_close_sync(connection.get(), nullptr, nullptr);
    if (reachable)
        return {State::reachable, {}};
    // `error` is set here only if the last bus call failed; a bus that answered and knows no such
    // service gets the plain text.
    return {State::noProvider,
            error ? messageOf(error.get(), "") : "no Secret Service on the session bus"};
}

SecretServiceCredentialStore::SecretServiceCredentialStore(UnlockPolicy unlockPolicy)
    : unlockPolicy_(unlockPolicy) {}

CredentialLookup SecretServiceCredentialStore::read(std::string_view name) {
    const ServiceOrFailure connected = connectToService();
    if (!connected.service)
        return CredentialLookup::unavailable(connected.failure);
    SecretService* service = connected.service.get();
    const AttributesPointer attributes = attributesFor(name);
    GError* raw = nullptr;
    // SECRET_SEARCH_ALL asks for all matches rather than one. Neither unlocking nor loading
    // secrets is requested, so the search raises no prompt and the secret has to be loaded
    // separately below.
    const ObjectList items(secret_service_search_sync(
        service, credentialSearchSchema(), attributes.get(), SECRET_SEARCH_ALL, nullptr, &raw));
    const ErrorPointer searchError(raw);
    if (searchError)
        return CredentialLookup::unavailable(messageOf(searchError.get(), "search failed"));
    if (items.get() == nullptr)
        return CredentialLookup::noItem();
    // Several items can exist when another program stored one too; an unlocked one is read
    // without asking the user.
    GList* chosen = items.get();
    // If all matches are locked, `chosen` stays the first one.
    for (GList* node = items.get(); node != nullptr; node = node->next) {
        if (!secret_item_get_locked(SECRET_ITEM(node->data))) {
            chosen = node;
            break;
        }
    }
    SecretItem* item = SECRET_ITEM(chosen->data);
    if (secret_item_get_locked(item)) {
        if (unlockPolicy_ == UnlockPolicy::reportLocked)
            return CredentialLookup::unavailable(
                std::make_exception_ptr(CredentialStoreError::keyringLocked()));
        // A one-element list on the stack that borrows the item; `items` still owns the reference,
        // so it must not be freed as a GList.
        GList single{item, nullptr, nullptr};
        if (!unlock(service, &single))
            return CredentialLookup::unavailable(
                std::make_exception_ptr(CredentialStoreError::keyringLocked()));
    }
    // `raw` can be used again because it is still null: a search error has already returned.
    if (!secret_item_load_secret_sync(item, nullptr, &raw)) {
        const ErrorPointer loadError(raw);
        return CredentialLookup::unavailable(
            messageOf(loadError.get(), "the secret cannot be read"));
    }
    const std::unique_ptr<SecretValue, SecretValueUnref> value(secret_item_get_secret(item));
    if (!value)
        return CredentialLookup::unavailable("the secret cannot be read");
    gsize length = 0;
    // The length is used because a secret may contain null bytes. The bytes belong to `value`, so
    // they are copied into a string before it is released.
    const gchar* bytes = secret_value_get(value.get(), &length);
    return CredentialLookup::stored(std::string(bytes, length));
}

CredentialChange SecretServiceCredentialStore::save(std::string_view name,
                                                    std::string_view secret) {
    const ServiceOrFailure connected = connectToService();
    if (!connected.service)
        return CredentialChange::failed(connected.failure);
    SecretService* service = connected.service.get();
    GError* raw = nullptr;
    const ObjectPointer<SecretCollection> collection(secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &raw));
    const ErrorPointer aliasError(raw);
    if (aliasError)
        return CredentialChange::failed(messageOf(aliasError.get(), "no default keyring"));
    // Creating a keyring would need the user to choose its password: left to the desktop.
    if (!collection)
        return CredentialChange::failed(
            std::make_exception_ptr(CredentialStoreError::noDefaultKeyring()));
    // Unlocking comes before storing, so that a locked keyring is reported as such, or prompted
    // for, according to the policy.
    if (secret_collection_get_locked(collection.get())) {
        if (unlockPolicy_ == UnlockPolicy::reportLocked)
            return CredentialChange::failed(
                std::make_exception_ptr(CredentialStoreError::keyringLocked()));
        GList single{collection.get(), nullptr, nullptr};
        if (!unlock(service, &single))
            return CredentialChange::failed(
                std::make_exception_ptr(CredentialStoreError::keyringLocked()));
    }
    const AttributesPointer attributes = attributesFor(name);
    // The size is passed explicitly, since `secret` need not end in a null byte.
    const std::unique_ptr<SecretValue, SecretValueUnref> value(
        secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    const std::string label(name);
    // An item of the collection with the same attributes is updated rather than joined by a second
    // one, which is how saving replaces a secret.
    const gboolean stored = secret_service_store_sync(service, credentialSchema(), attributes.get(),
                                                      SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                      value.get(), nullptr, &raw);
    const ErrorPointer storeError(raw);
    if (!stored)
        return CredentialChange::failed(messageOf(storeError.get(), "the secret cannot be stored"));
    return CredentialChange::succeeded();
}

CredentialChange SecretServiceCredentialStore::remove(std::string_view name) {
    const ServiceOrFailure connected = connectToService();
    if (!connected.service)
        return CredentialChange::failed(connected.failure);
    const AttributesPointer attributes = attributesFor(name);
    GError* raw = nullptr;
    // The boolean result is ignored: it is false both for a failure and for no match, and only the
    // error tells them apart.
    secret_service_clear_sync(connected.service.get(), credentialSchema(), attributes.get(),
                              nullptr, &raw);
    const ErrorPointer error(raw);
    // Clearing nothing is no error: it answers false without one.
    if (error)
        return CredentialChange::failed(messageOf(error.get(), "the secret cannot be removed"));
    return CredentialChange::succeeded();
}

} // namespace kelvane
