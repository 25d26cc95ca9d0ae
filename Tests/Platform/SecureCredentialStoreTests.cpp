#include "Platform/AppDirectories.h"
#include "Platform/FileCredentialStore.h"
#include "Platform/InMemoryCredentialStore.h"
#include "Platform/SecretServiceCredentialStore.h"
#include "Platform/SessionCredentialStore.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::fakeEnvironment;
using testing::TemporaryFolder;
using Outcome = CredentialLookup::Outcome;

constexpr std::string_view tokenName = "kelvane.mcp.token.v1";
// Marks the copy of this binary that runs inside its own D-Bus session and keyring.
constexpr const char* keyringSessionVariable = "KELVANE_TEST_KEYRING_SESSION";

mode_t modeOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// --- the secrets folder ------------------------------------------------------------------

class FileCredentialStoreTests : public ::testing::Test {
protected:
    TemporaryFolder temporary{"kelvane-secrets"};
    std::string folder = temporary.path() + "/data/Kelvane/secrets";
    FileCredentialStore store{folder};
};

TEST_F(FileCredentialStoreTests, KeepsASecretPrivatelyUntilRemoved) {
    EXPECT_EQ(store.read(tokenName).outcome(), Outcome::noItem);
    ASSERT_TRUE(store.save(tokenName, "first").ok());
    ASSERT_TRUE(store.save(tokenName, "second").ok());
    const CredentialLookup found = store.read(tokenName);
    ASSERT_EQ(found.outcome(), Outcome::stored);
    EXPECT_TRUE(found.secret() == "second");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/kelvane.mcp.token.v1"), 0600u);

    ASSERT_TRUE(store.remove(tokenName).ok());
    EXPECT_EQ(store.read(tokenName).outcome(), Outcome::noItem);
    EXPECT_TRUE(store.remove(tokenName).ok());
}

TEST_F(FileCredentialStoreTests, ALinkInPlaceOfTheSecretOrFolderIsUnavailableNotMissing) {
    ASSERT_TRUE(store.save("other", "x").ok());
    std::filesystem::create_symlink(folder + "/other", folder + "/kelvane.mcp.token.v1");
    EXPECT_EQ(store.read(tokenName).outcome(), Outcome::unavailable);

    const std::string linkedFolder = temporary.path() + "/linked";
    std::filesystem::create_directory_symlink(folder, linkedFolder);
    FileCredentialStore throughLink(linkedFolder);
    const CredentialLookup found = throughLink.read("other");
    EXPECT_EQ(found.outcome(), Outcome::unavailable);
    EXPECT_FALSE(found.reason().empty());
    EXPECT_FALSE(throughLink.save("other", "y").ok());
}

TEST_F(FileCredentialStoreTests, WideModesAreNarrowedAndBadNamesRefused) {
    ASSERT_TRUE(store.save(tokenName, "secret").ok());
    ::chmod((folder + "/kelvane.mcp.token.v1").c_str(), 0644);
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(store.read(tokenName).isStored());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/kelvane.mcp.token.v1"), 0600u);
    EXPECT_EQ(store.read("../escape").outcome(), Outcome::unavailable);
    EXPECT_FALSE(store.save("", "x").ok());
}

pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A save killed between its write and its rename leaves a hidden copy of the secret it wrote.
TEST_F(FileCredentialStoreTests, ReadsAndSavesRemoveCopiesLeftByKilledSaves) {
    const std::string killedCopy =
        fmt::format(".kelvane.mcp.token.v1.{}.0123456789AB.tmp", endedProcess());
    const std::string runningCopy = ".kelvane.mcp.token.v1.1.0123456789AB.tmp";
    const std::vector<std::function<void()>> uses = {
        [&] { EXPECT_TRUE(store.read(tokenName).isStored()); },
        [&] { EXPECT_TRUE(store.save(tokenName, "next").ok()); }};
    for (const auto& use : uses) {
        ASSERT_TRUE(store.save(tokenName, "secret").ok());
        for (const std::string& name : {killedCopy, runningCopy, std::string("notes.tmp")})
            std::ofstream(folder + "/" + name) << "copy";
        use();
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + killedCopy));
        // A save still running in another process, and what the store did not write, stay.
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + runningCopy));
        EXPECT_TRUE(std::filesystem::exists(folder + "/notes.tmp"));
    }
}

// --- choosing the backend ----------------------------------------------------------------

struct ChoiceFixture {
    std::shared_ptr<InMemoryCredentialStore> secretService =
        std::make_shared<InMemoryCredentialStore>();
    std::shared_ptr<InMemoryCredentialStore> folder = std::make_shared<InMemoryCredentialStore>();
    bool reachable = true;
    SessionCredentialStore store{
        secretService, folder, [this] {
            return reachable
                       ? SecretServicePresence{SecretServicePresence::State::reachable, {}}
                       : SecretServicePresence{SecretServicePresence::State::noSessionBus, "none"};
        }};
};

TEST(SessionCredentialStoreTests, UsesTheFolderOnlyWithoutASecretService) {
    ChoiceFixture fixture;
    fixture.reachable = false;
    ASSERT_TRUE(fixture.store.save(tokenName, "in-folder").ok());
    EXPECT_TRUE(fixture.folder->read(tokenName).isStored());
    EXPECT_EQ(fixture.secretService->read(tokenName).outcome(), Outcome::noItem);

    fixture.reachable = true;
    // The folder's secret moves into the Secret Service at the first read that finds none there.
    const CredentialLookup moved = fixture.store.read(tokenName);
    ASSERT_TRUE(moved.isStored());
    EXPECT_TRUE(moved.secret() == "in-folder");
    EXPECT_TRUE(fixture.secretService->read(tokenName).secret() == "in-folder");
    EXPECT_EQ(fixture.folder->read(tokenName).outcome(), Outcome::noItem);
}

TEST(SessionCredentialStoreTests, AFailingSecretServiceIsUnavailableAndNeverAnsweredFromTheFolder) {
    ChoiceFixture fixture;
    ASSERT_TRUE(fixture.folder->save(tokenName, "in-folder").ok());
    fixture.secretService->setUnavailable("the keyring is locked");
    const CredentialLookup found = fixture.store.read(tokenName);
    EXPECT_EQ(found.outcome(), Outcome::unavailable);
    EXPECT_EQ(found.reason(), "the keyring is locked");
    EXPECT_FALSE(fixture.store.save(tokenName, "new").ok());
    // The folder's copy survives: nothing was moved or replaced.
    EXPECT_TRUE(fixture.folder->read(tokenName).secret() == "in-folder");
}

TEST(SessionCredentialStoreTests, SavingToTheSecretServiceRetiresAFolderCopy) {
    ChoiceFixture fixture;
    ASSERT_TRUE(fixture.folder->save(tokenName, "old").ok());
    ASSERT_TRUE(fixture.store.save(tokenName, "new").ok());
    EXPECT_TRUE(fixture.store.read(tokenName).secret() == "new");
    EXPECT_EQ(fixture.folder->read(tokenName).outcome(), Outcome::noItem);
    ASSERT_TRUE(fixture.store.remove(tokenName).ok());
    EXPECT_EQ(fixture.store.read(tokenName).outcome(), Outcome::noItem);
}

TEST(SecretServicePresenceTests, NoSessionBusIsToldApart) {
    TemporaryFolder runtime("kelvane-runtime");
    EXPECT_EQ(probeSecretService(fakeEnvironment({{"XDG_RUNTIME_DIR", runtime.path()}})).state,
              SecretServicePresence::State::noSessionBus);
    EXPECT_EQ(probeSecretService(fakeEnvironment({})).state,
              SecretServicePresence::State::noSessionBus);
    const SecretServicePresence unreachable = probeSecretService(fakeEnvironment(
        {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime.path() + "/no-such-bus"}}));
    EXPECT_EQ(unreachable.state, SecretServicePresence::State::noSessionBus);
    EXPECT_FALSE(unreachable.detail.empty());
}

TEST(SessionCredentialStoreTests, WithoutASessionBusTheSecretLivesInTheDataFolder) {
    TemporaryFolder root("kelvane-nobus");
    const auto environment = fakeEnvironment(
        {{"XDG_DATA_HOME", root.path() + "/data"}, {"XDG_RUNTIME_DIR", root.path()}});
    const auto store = SessionCredentialStore::makeDefault(
        AppDirectories(HomeDirectory(root.path()), environment), environment);
    ASSERT_TRUE(store->save(tokenName, "secret").ok());
    EXPECT_TRUE(store->read(tokenName).secret() == "secret");
    const std::string file = root.path() + "/data/Kelvane/secrets/kelvane.mcp.token.v1";
    EXPECT_EQ(modeOf(file), 0600u);
}

// --- a real keyring ------------------------------------------------------------------------
// The outer test starts this binary again under `dbus-run-session`, with a private HOME and
// XDG folders and a GNOME Keyring unlocked with a throw-away password; the inner tests run only
// there and never see the user's own session or keyring.

std::string findExecutable(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && folder.front() == '/' && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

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
        if (std::getenv(keyringSessionVariable) == nullptr)
            GTEST_SKIP() << "runs only inside its own keyring session";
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

struct ChildResult {
    int exitStatus = -1;
    std::string output;
};

// Everything the child needs is prepared before the fork: the child only redirects its output
// and executes, as a child of a process with other threads must.
ChildResult runInKeyringSession(const TemporaryFolder& root, const std::string& dbusRunSession) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (name != "HOME" && !name.starts_with("XDG_") && !name.starts_with("DBUS_") &&
            name != "DISPLAY" && name != "WAYLAND_DISPLAY")
            environment.emplace_back(entry);
    }
    const std::pair<const char*, const char*> folders[] = {{"HOME", "/home"},
                                                           {"XDG_DATA_HOME", "/data"},
                                                           {"XDG_CONFIG_HOME", "/config"},
                                                           {"XDG_CACHE_HOME", "/cache"},
                                                           {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto& [variable, folder] : folders) {
        const std::string path = root.path() + folder;
        ::mkdir(path.c_str(), 0700);
        environment.push_back(std::string(variable) + "=" + path);
    }
    environment.push_back(std::string(keyringSessionVariable) + "=1");
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    // The daemon reads the throw-away password on its standard input and ends with the test.
    const char* script = "printf %s kelvane-test-keyring | gnome-keyring-daemon --unlock "
                         "--components=secrets --foreground >/dev/null 2>&1 & daemon=$!; "
                         "\"$@\"; status=$?; kill $daemon; wait $daemon; exit $status";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=SecretServiceInKeyringSession.*";
    const char* arguments[] = {"dbus-run-session", "--",           "/bin/sh", "-c", script, "sh",
                               self.c_str(),       filter.c_str(), nullptr};
    const std::string outputPath = root.path() + "/output.txt";
    const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::execve(dbusRunSession.c_str(), const_cast<char* const*>(arguments),
                 environmentPointers.data());
        ::_exit(127);
    }
    ::close(output);
    int status = 0;
    ::waitpid(child, &status, 0);
    ChildResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream written(outputPath);
    result.output.assign(std::istreambuf_iterator<char>(written), {});
    return result;
}

TEST(SecretServiceCredentialStoreTests, WorksAgainstARealKeyringInItsOwnSession) {
    if (std::getenv(keyringSessionVariable) != nullptr)
        GTEST_SKIP() << "already inside the keyring session";
    const std::string dbusRunSession = findExecutable("dbus-run-session");
    if (dbusRunSession.empty() || findExecutable("gnome-keyring-daemon").empty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    TemporaryFolder root("kelvane-keyring");
    const ChildResult result = runInKeyringSession(root, dbusRunSession);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("[  PASSED  ] 3 tests"), std::string::npos) << result.output;
}

} // namespace
} // namespace kelvane
