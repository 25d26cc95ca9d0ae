// The Secret Service store against a real GNOME Keyring, each test in a D-Bus session and a
// keyring of its own that the program starts (KeyringSession.h).

#include "KeyringSession.h"
#include "Platform/FileCredentialStore.h"
#include "Platform/SecretServiceCredentialStore.h"
#include "Platform/SessionCredentialStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <gio/gio.h>
#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using Outcome = CredentialLookup::Outcome;

constexpr std::string_view tokenName = "kelvane.mcp.token.v1";

bool secretServiceOwned() {
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (connection == nullptr)
        return false;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(connection);
    return owned != FALSE;
}

class SecretServiceInKeyringSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::isInsideKeyringSession())
            GTEST_SKIP() << "needs a keyring session of its own: "
                         << testing::whyNoKeyringSession();
        // Asking before the unlocked daemon owns the name would activate a second, locked one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!secretServiceOwned() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(secretServiceOwned());
    }

    static void lockDefaultKeyring() {
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
        ASSERT_NE(service, nullptr);
        SecretCollection* collection = secret_collection_for_alias_sync(
            service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, nullptr);
        ASSERT_NE(collection, nullptr);
        GList objects{collection, nullptr, nullptr};
        GList* locked = nullptr;
        secret_service_lock_sync(service, &objects, nullptr, &locked, nullptr);
        EXPECT_EQ(g_list_length(locked), 1u);
        g_list_free_full(locked, g_object_unref);
        g_object_unref(collection);
        g_object_unref(service);
    }

    // Another daemon in place of the running one, which reads the keyring again from its file:
    // locked, unless it is given the password, as at the start of a session that did not unlock
    // it at login.
    static void restartKeyringDaemon(bool unlocked) {
        const std::string start =
            std::string(unlocked ? "printf %s kelvane-test-keyring | " : "") +
            "gnome-keyring-daemon --replace --daemonize --components=secrets" +
            (unlocked ? " --unlock" : "") + (unlocked ? "" : " </dev/null") + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(start.c_str()), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!secretServiceOwned() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(secretServiceOwned());
        // libsecret keeps the service it found first, which named the daemon that is gone.
        secret_service_disconnect();
    }
};

TEST_F(SecretServiceInKeyringSession, StoresReadsAndRemovesAnItem) {
    SecretServiceCredentialStore store(SecretServiceCredentialStore::UnlockPolicy::reportLocked);
    EXPECT_TRUE(probeSecretService(processEnvironmentVariable).isReachable());
    EXPECT_EQ(store.read(tokenName).outcome(), Outcome::noItem);
    ASSERT_TRUE(store.save(tokenName, "first").ok());
    ASSERT_TRUE(store.save(tokenName, "second").ok());
    const CredentialLookup found = store.read(tokenName);
    ASSERT_EQ(found.outcome(), Outcome::stored);
    EXPECT_TRUE(found.secret() == "second");
    ASSERT_TRUE(store.remove(tokenName).ok());
    EXPECT_EQ(store.read(tokenName).outcome(), Outcome::noItem);
}

TEST_F(SecretServiceInKeyringSession, AFolderSecretMovesIntoTheKeyring) {
    TemporaryFolder data("kelvane-secrets");
    auto folder = std::make_shared<FileCredentialStore>(data.path() + "/secrets");
    ASSERT_TRUE(folder->save(tokenName, "from-folder").ok());
    auto keyring = std::make_shared<SecretServiceCredentialStore>(
        SecretServiceCredentialStore::UnlockPolicy::reportLocked);
    SessionCredentialStore store(keyring, folder,
                                 [] { return probeSecretService(processEnvironmentVariable); });
    EXPECT_TRUE(store.read(tokenName).secret() == "from-folder");
    EXPECT_EQ(folder->read(tokenName).outcome(), Outcome::noItem);
    EXPECT_TRUE(keyring->read(tokenName).secret() == "from-folder");
    ASSERT_TRUE(store.remove(tokenName).ok());
}

TEST_F(SecretServiceInKeyringSession, ALockedKeyringIsUnavailable) {
    SecretServiceCredentialStore store(SecretServiceCredentialStore::UnlockPolicy::reportLocked);
    ASSERT_TRUE(store.save(tokenName, "kept").ok());
    lockDefaultKeyring();
    const CredentialLookup found = store.read(tokenName);
    EXPECT_EQ(found.outcome(), Outcome::unavailable);
    EXPECT_EQ(found.reason(), "the keyring is locked");
    EXPECT_FALSE(store.save(tokenName, "replacement").ok());
}

// A daemon that loads a locked keyring from its file matches its items only on their own
// attributes: a search that also asks for the schema's name finds none, and the token would read
// as never made (and a new one be saved over it once the user unlocks the keyring).
TEST_F(SecretServiceInKeyringSession, AKeyringLoadedLockedIsUnavailableNotEmpty) {
    SecretServiceCredentialStore store(SecretServiceCredentialStore::UnlockPolicy::reportLocked);
    ASSERT_TRUE(store.save(tokenName, "kept").ok());
    restartKeyringDaemon(false);
    const CredentialLookup found = store.read(tokenName);
    EXPECT_EQ(found.outcome(), Outcome::unavailable);
    EXPECT_EQ(found.reason(), "the keyring is locked");
    restartKeyringDaemon(true);
    EXPECT_TRUE(store.read(tokenName).secret() == "kept");
}

} // namespace
} // namespace kelvane
