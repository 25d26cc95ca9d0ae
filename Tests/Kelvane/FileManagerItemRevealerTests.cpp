/*
 * Checks the two ways a FileManagerItemRevealer shows a path: a D-Bus call to the desktop's file
 * manager, and, when that call fails, opening a folder with xdg-open. The fixture gives each of
 * its tests a private bus, on which the test may register a fake file manager, and an opener that
 * only records its arguments. The calls kept by the fake and the entries in openerCalls together
 * tell which way was taken. The last two tests do without the fixture and so run even where no
 * D-Bus daemon is installed.
 */
#include "Platform/FileManagerItemRevealer.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TemporaryFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace kelvane {

/// Stands in for the desktop's file manager; records every ShowItems and ShowFolders call. It lives
/// on a thread of its own, since the revealer blocks the main thread while it waits for the reply.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    struct Call {
        QString method;
        QStringList uris;
        QString startupId;
    };

    // Returns a copy made under the lock, since the service thread may append a call while the
    // main thread reads.
    std::vector<Call> calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

    /// Set before the calls: answers each with an error.
    bool refusesCalls = false;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId) {
        record(QStringLiteral("ShowItems"), uris, startupId);
    }
    void ShowFolders(const QStringList& uris, const QString& startupId) {
        record(QStringLiteral("ShowFolders"), uris, startupId);
    }

private:
    // Runs on the service thread. The call is stored before it is answered, so a refused call is
    // counted too.
    void record(const QString& method, const QStringList& uris, const QString& startupId) {
        {
            const std::lock_guard lock(mutex_);
            calls_.push_back({method, uris, startupId});
        }
        // The error takes the place of the empty reply that Qt would otherwise send for a void
        // slot.
        if (refusesCalls)
            sendErrorReply(QDBusError::Failed, QStringLiteral("no window can be opened"));
    }

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

namespace {

class FileManagerItemRevealerTests : public ::testing::Test {
protected:
    // Once moved, the fake's slots run in the event loop of serviceThread_, which keeps answering
    // while the main thread is blocked in reveal() or showTrash().
    FileManagerItemRevealerTests() {
        fileManager_.moveToThread(&serviceThread_);
        serviceThread_.start();
    }
    // The thread must have ended before the members go: destroying a running QThread aborts the
    // program, and a slot could still be using fileManager_.
    ~FileManagerItemRevealerTests() override {
        serviceThread_.quit();
        serviceThread_.wait();
    }

    void SetUp() override {
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon is not installed or did not start: the file-manager "
                            "interface needs a private D-Bus session";
    }

    // Sets refusesCalls before exporting the object, because the service thread reads that flag
    // without a lock. The name is claimed last, so a caller that finds the service also finds its
    // object. A test that skips this call leaves the name without an owner and so gets the
    // fallback.
    FakeFileManager& registerFileManager(bool refusesCalls = false) {
        fileManager_.refusesCalls = refusesCalls;
        QDBusConnection service = bus.connect(QStringLiteral("file-manager-service"));
        EXPECT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                           &fileManager_, QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        return fileManager_;
    }

    // The opener captures the fixture and starts no program; openerStarts is what it reports back,
    // so false plays a program that could not be started.
    FileManagerItemRevealer::Options options(bool openerStarts = true) {
        return {bus.address().toStdString(),
                [this, openerStarts](const std::vector<std::string>& arguments) {
                    openerCalls.push_back(arguments);
                    return openerStarts;
                },
                std::chrono::milliseconds(5000)};
    }

    testing::PrivateBus bus;
    std::vector<std::vector<std::string>> openerCalls;

private:
    FakeFileManager fileManager_;
    QThread serviceThread_;
};

// File names are bytes, not text: \xE9\xFF is not valid UTF-8 and must still arrive, as %E9%FF.
// The space becomes %20, the percent sign %25 and the hash %23, while the slashes stay.
TEST_F(FileManagerItemRevealerTests, ShowItemsReceivesTheFileURIOfAnyBytes) {
    const FakeFileManager& fileManager = registerFileManager();
    FileManagerItemRevealer revealer(options());
    const std::string path = "/tmp/Kelvane reveal/100% #1/caf\xE9\xFF.txt";

    EXPECT_TRUE(revealer.reveal(path));

    const auto calls = fileManager.calls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].method, QStringLiteral("ShowItems"));
    const QString expected =
        QStringLiteral("file:///tmp/Kelvane%20reveal/100%25%20%231/caf%E9%FF.txt");
    EXPECT_EQ(calls[0].uris, QStringList{expected});
    EXPECT_EQ(calls[0].startupId, QString());
    EXPECT_EQ(QByteArray::fromPercentEncoding(calls[0].uris[0].mid(7).toLatin1()).toStdString(),
              path);
    EXPECT_TRUE(openerCalls.empty());
}

TEST_F(FileManagerItemRevealerTests, TheTrashIsShownAsTheFileManagersTrashElseItsFilesFolder) {
    const FakeFileManager& fileManager = registerFileManager();
    FileManagerItemRevealer revealer(options());
    EXPECT_TRUE(revealer.showTrash("/home/ana/.local/share/Trash"));
    ASSERT_EQ(fileManager.calls().size(), 1U);
    EXPECT_EQ(fileManager.calls()[0].method, QStringLiteral("ShowFolders"));
    EXPECT_EQ(fileManager.calls()[0].uris, QStringList{QStringLiteral("trash:///")});
    EXPECT_TRUE(openerCalls.empty());

    // Takes only the recording opener from options(); the bus address leads nowhere, so the
    // "files" folder inside the given trash folder is opened instead.
    FileManagerItemRevealer withoutFileManager(
        {"unix:path=/nonexistent/kelvane-bus", options().startProgram, std::chrono::seconds(1)});
    EXPECT_TRUE(withoutFileManager.showTrash("/home/ana/.local/share/Trash"));
    EXPECT_EQ(openerCalls, (std::vector<std::vector<std::string>>{
                               {"xdg-open", "/home/ana/.local/share/Trash/files"}}));
}

// The file manager has its own current folder, so a relative path must be made absolute before it
// is sent.
TEST_F(FileManagerItemRevealerTests, ARelativePathIsShownFromTheCurrentFolder) {
    const FakeFileManager& fileManager = registerFileManager();
    FileManagerItemRevealer revealer(options());
    char currentFolder[4096];
    ASSERT_NE(::getcwd(currentFolder, sizeof currentFolder), nullptr);

    EXPECT_TRUE(revealer.reveal("notes.txt"));

    ASSERT_EQ(fileManager.calls().size(), 1U);
    EXPECT_EQ(fileManager.calls()[0].uris[0].toStdString(),
              FileManagerItemRevealer::fileURI(std::string(currentFolder) + "/notes.txt"));
}

// The bus runs, but nobody owns the file manager's name. A trailing slash does not count as a
// component: "/srv/data/" opens "/srv", not "/srv/data", and an item directly under the root opens
// "/".
TEST_F(FileManagerItemRevealerTests, WithoutTheFileManagerTheParentFolderIsOpened) {
    FileManagerItemRevealer revealer(options());
    EXPECT_TRUE(revealer.reveal("/srv/data/report.pdf"));
    EXPECT_TRUE(revealer.reveal("/srv/data/"));
    EXPECT_TRUE(revealer.reveal("/top"));
    EXPECT_EQ(openerCalls,
              (std::vector<std::vector<std::string>>{
                  {"xdg-open", "/srv/data"}, {"xdg-open", "/srv"}, {"xdg-open", "/"}}));

    // With both ways failing, reveal() has to return false.
    FileManagerItemRevealer failingOpener(options(false));
    EXPECT_FALSE(failingOpener.reveal("/srv/data/report.pdf"));
}

// An error reply leads to the same fallback as a missing service, and the single recorded call
// shows that the request is not repeated.
TEST_F(FileManagerItemRevealerTests, ARefusedCallOpensTheParentFolder) {
    const FakeFileManager& fileManager = registerFileManager(true);
    FileManagerItemRevealer revealer(options());

    EXPECT_TRUE(revealer.reveal("/srv/data/report.pdf"));
    EXPECT_EQ(fileManager.calls().size(), 1U);
    EXPECT_EQ(openerCalls, (std::vector<std::vector<std::string>>{{"xdg-open", "/srv/data"}}));
}

TEST(FileManagerItemRevealer, WithoutABusTheParentFolderIsOpened) {
    std::vector<std::vector<std::string>> openerCalls;
    FileManagerItemRevealer revealer({"unix:path=/nonexistent/kelvane-bus",
                                      [&](const std::vector<std::string>& arguments) {
                                          openerCalls.push_back(arguments);
                                          return true;
                                      },
                                      std::chrono::milliseconds(2000)});
    EXPECT_TRUE(revealer.reveal("/srv/data/report.pdf"));
    EXPECT_EQ(openerCalls, (std::vector<std::vector<std::string>>{{"xdg-open", "/srv/data"}}));
}

TEST(FileManagerItemRevealer, StartsADetachedProgramOnlyWhenItIsFound) {
    testing::TemporaryFolder folder;
    const std::string marker = folder.path() + "/started";
    // The program runs on its own after the call returns, so the marker file is polled for instead
    // of being checked at once.
    EXPECT_TRUE(startDetachedProgram({"touch", marker}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::ifstream(marker).good(); }));
    EXPECT_FALSE(startDetachedProgram({folder.path() + "/no-such-tool"}));
    EXPECT_FALSE(startDetachedProgram({}));
}

} // namespace
} // namespace kelvane

#include "FileManagerItemRevealerTests.moc"
