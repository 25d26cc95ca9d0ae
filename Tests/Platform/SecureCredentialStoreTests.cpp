/*
 * Exercises the credential stores from single files up to the choice of backend. The first group
 * works on a real folder: it saves, reads and removes a token, then tampers with links, modes,
 * leftover copies and write errors, and looks at both the answer and what stays on disk. The
 * second group puts two in-memory stores behind a SessionCredentialStore and steers it with a
 * reachability flag, so a secret's move can be watched from both sides. The rest use fake
 * environments without a working session bus, and end with a secret written to the data folder.
 */
#include "Platform/AppDirectories.h"
#include "Platform/FileCredentialStore.h"
#include "Platform/InMemoryCredentialStore.h"
#include "Platform/SecretServiceCredentialStore.h"
#include "Platform/SessionCredentialStore.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace kelvane {
namespace {

using testing::endedProcess;
using testing::fakeEnvironment;
using testing::TemporaryFolder;
using Outcome = CredentialLookup::Outcome;

constexpr std::string_view tokenName = "kelvane.mcp.token.v1";

// Looks at the entry itself through lstat, so a link would show its own mode. The zeroed status
// makes a failed call give 0, which matches neither 0700 nor 0600.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// --- the secrets folder ------------------------------------------------------------------

class FileCredentialStoreTests : public ::testing::Test {
protected:
    TemporaryFolder temporary{"kelvane-secrets"};
    // Members are initialised in this order: the path needs the temporary folder, and the store
    // needs the path. The tests save without creating the nested folder themselves, so the first
    // save has to do it.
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
    // Removing a secret that is already gone counts as success.
    EXPECT_TRUE(store.remove(tokenName).ok());
}

// The store names what it found in place of the secret, with its path, for a screen to word.
void expectSecretRefused(const CredentialLookup& found, CredentialStoreError::Reason reason) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(found.outcome(), CredentialLookup::Outcome::unavailable);
    try {
        std::rethrow_exception(found.failure());
    } catch (const CredentialStoreError& error) {
        EXPECT_EQ(error.reason(), reason);
        EXPECT_TRUE(error.path().ends_with("/secrets/kelvane.mcp.token.v1")) << error.path();
    } catch (...) {
        ADD_FAILURE() << found.reason();
    }
}

TEST_F(FileCredentialStoreTests, ALinkInPlaceOfTheSecretOrFolderIsUnavailableNotMissing) {
    // Saving another secret first creates the folder and gives the link below a real target, so
    // the refusal is for being a link and not for leading nowhere.
    ASSERT_TRUE(store.save("other", "x").ok());
    std::filesystem::create_symlink(folder + "/other", folder + "/kelvane.mcp.token.v1");
    expectSecretRefused(store.read(tokenName), CredentialStoreError::Reason::secretIsSymbolicLink);
    // Removes the link and not its target, which frees the name for a directory.
    std::filesystem::remove(folder + "/kelvane.mcp.token.v1");
    std::filesystem::create_directory(folder + "/kelvane.mcp.token.v1");
    expectSecretRefused(store.read(tokenName), CredentialStoreError::Reason::secretNotRegularFile);

    const std::string linkedFolder = temporary.path() + "/linked";
    std::filesystem::create_directory_symlink(folder, linkedFolder);
    FileCredentialStore throughLink(linkedFolder);
    // The same file is an ordinary secret when reached through the real folder, so only the link
    // in the folder's place can make this read fail.
    const CredentialLookup found = throughLink.read("other");
    EXPECT_EQ(found.outcome(), Outcome::unavailable);
    EXPECT_FALSE(found.reason().empty());
    EXPECT_FALSE(throughLink.save("other", "y").ok());
}

TEST_F(FileCredentialStoreTests, WideModesAreNarrowedAndBadNamesRefused) {
    ASSERT_TRUE(store.save(tokenName, "secret").ok());
    ::chmod((folder + "/kelvane.mcp.token.v1").c_str(), 0644);
    ::chmod(folder.c_str(), 0755);
    // One read is enough to bring both modes back, the folder's from 0755 to 0700 and the file's
    // from 0644 to 0600.
    EXPECT_TRUE(store.read(tokenName).isStored());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/kelvane.mcp.token.v1"), 0600u);
    // A name that would climb out of the folder is unavailable and not noItem, so a caller cannot
    // take it for a secret that was never saved.
    EXPECT_EQ(store.read("../escape").outcome(), Outcome::unavailable);
    EXPECT_FALSE(store.save("", "x").ok());
}

// A save killed between its write and its rename leaves a hidden copy of the secret it wrote.
// Its pid may since belong to another process (after a restart): one started after the copy
// was written cannot have written it.
TEST_F(FileCredentialStoreTests, ReadsAndSavesRemoveCopiesLeftByKilledSaves) {
    // The pid in this name belongs to a process that has ended, so its save can no longer finish.
    const std::string killedCopy =
        fmt::format(".kelvane.mcp.token.v1.{}.0123456789AB.tmp", endedProcess());
    // Process 1 is always running, so the pid alone would keep this copy; only its age, set
    // further down, shows that the process did not write it.
    const std::string copyOfAnEarlierBoot = ".kelvane.mcp.token.v1.1.0123456789AB.tmp";
    // The parent process is alive while the test runs and started before the copy is written, so
    // it could be the writer.
    const std::string copyOfALiveWriter =
        fmt::format(".kelvane.mcp.token.v1.{}.0123456789AB.tmp", ::getppid());
    const std::vector<std::function<void()>> uses = {
        [&] { EXPECT_TRUE(store.read(tokenName).isStored()); },
        [&] { EXPECT_TRUE(store.save(tokenName, "next").ok()); }};
    // Each use starts from a fresh set of copies, because the use before it has removed some. The
    // save comes before the copies are planted, so that it cannot clean them up itself.
    for (const auto& use : uses) {
        ASSERT_TRUE(store.save(tokenName, "secret").ok());
        for (const std::string& name :
             {killedCopy, copyOfAnEarlierBoot, copyOfALiveWriter, std::string("notes.tmp")})
            std::ofstream(folder + "/" + name) << "copy";
        const std::string earlierBoot = folder + "/" + copyOfAnEarlierBoot;
        const timespec beforeAnyProcess[2] = {{946684800, 0}, {946684800, 0}};
        // Both times are set back, so the copy is older than the running process 1.
        ASSERT_EQ(::utimensat(AT_FDCWD, earlierBoot.c_str(), beforeAnyProcess, 0), 0);
        use();
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + killedCopy));
        EXPECT_FALSE(std::filesystem::exists(earlierBoot));
        // A save that may still run in another process, and what the store did not write, stay.
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + copyOfALiveWriter));
        EXPECT_TRUE(std::filesystem::exists(folder + "/notes.tmp"));
    }
}

TEST_F(FileCredentialStoreTests, AFullDiskKeepsTheSecretAndNamesTheFolder) {
    ASSERT_TRUE(store.save(tokenName, "secret").ok());
    // Starts as a success, so the check for failure below passes only if the save really reported
    // one.
    CredentialChange change = CredentialChange::succeeded();
    {
        // The faults last for this block only; the read afterwards has to run with a working file
        // system.
        testing::FileFaults faults({FileOperation::write});
        faults.refuseFrom(1, ENOSPC);
        change = store.save(tokenName, "next");
    }
    EXPECT_FALSE(change.ok());
    EXPECT_EQ(change.folderWithoutSpace(), folder);
    EXPECT_EQ(store.read(tokenName).secret(), "secret");
    // A save refused for its name fails too, but names no folder, so a caller can tell it from a
    // full disk.
    EXPECT_FALSE(store.save("../x", "next").folderWithoutSpace());
}

// --- choosing the backend ----------------------------------------------------------------

struct ChoiceFixture {
    std::shared_ptr<InMemoryCredentialStore> secretService =
        std::make_shared<InMemoryCredentialStore>();
    std::shared_ptr<InMemoryCredentialStore> folder = std::make_shared<InMemoryCredentialStore>();
    bool reachable = true;
    // Must come after the two stores and the flag it is built from. The callback holds this
    // fixture's address, so the fixture must not be copied or moved; it reads the flag on each
    // call, which lets a test change reachability halfway.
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
    // The secret is moved and not copied, so a later removal has only one place to clear.
    EXPECT_EQ(fixture.folder->read(tokenName).outcome(), Outcome::noItem);
}

TEST(SessionCredentialStoreTests, AFailingSecretServiceIsUnavailableAndNeverAnsweredFromTheFolder) {
    ChoiceFixture fixture;
    ASSERT_TRUE(fixture.folder->save(tokenName, "in-folder").ok());
    fixture.secretService->setUnavailable("the keyring is locked");
    const CredentialLookup found = fixture.store.read(tokenName);
    EXPECT_EQ(found.outcome(), Outcome::unavailable);
    EXPECT_EQ(found.reason(), "the keyring is locked");
    // A service that is reachable but failing makes the save fail as well; it does not fall back
    // to the folder, where the new secret would be hidden behind the old one once the service
    // works again.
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
    // This also guards against a leftover folder copy: had "old" stayed there, this read would
    // find nothing in the Secret Service and bring it back.
    EXPECT_EQ(fixture.store.read(tokenName).outcome(), Outcome::noItem);
}

TEST(SecretServicePresenceTests, NoSessionBusIsToldApart) {
    TemporaryFolder runtime("kelvane-runtime");
    // A runtime folder that holds no bus socket gives the same state as an environment with no
    // variables at all.
    EXPECT_EQ(probeSecretService(fakeEnvironment({{"XDG_RUNTIME_DIR", runtime.path()}})).state,
              SecretServicePresence::State::noSessionBus);
    EXPECT_EQ(probeSecretService(fakeEnvironment({})).state,
              SecretServicePresence::State::noSessionBus);
    // Here an address is given but its socket does not exist. The state is the same, yet the
    // detail has to say something.
    const SecretServicePresence unreachable = probeSecretService(fakeEnvironment(
        {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime.path() + "/no-such-bus"}}));
    EXPECT_EQ(unreachable.state, SecretServicePresence::State::noSessionBus);
    EXPECT_FALSE(unreachable.detail.empty());
}

TEST(SessionCredentialStoreTests, WithoutASessionBusTheSecretLivesInTheDataFolder) {
    TemporaryFolder root("kelvane-nobus");
    // The runtime folder is the test's own and has no bus socket, so the default store has to
    // choose the data folder.
    const auto environment = fakeEnvironment(
        {{"XDG_DATA_HOME", root.path() + "/data"}, {"XDG_RUNTIME_DIR", root.path()}});
    const auto store = SessionCredentialStore::makeDefault(
        AppDirectories(HomeDirectory(root.path()), environment), environment);
    ASSERT_TRUE(store->save(tokenName, "secret").ok());
    EXPECT_TRUE(store->read(tokenName).secret() == "secret");
    const std::string file = root.path() + "/data/Kelvane/secrets/kelvane.mcp.token.v1";
    EXPECT_EQ(modeOf(file), 0600u);
}

} // namespace
} // namespace kelvane
