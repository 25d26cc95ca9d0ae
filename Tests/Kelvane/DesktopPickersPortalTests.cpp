/*
 * Runs the save-file and folder pickers against a fake portal on a private D-Bus and checks what
 * they request, what they return and which start folder is remembered. The fixture exports the
 * fake, which has its own thread, through one connection, and the pickers reach it through a
 * second one, so each choice makes a real round trip of call, reply and signal. A test sets the
 * answer before it calls the picker and reads the recorded requests afterwards. The last test
 * needs no bus and checks the fallback order of the start folders.
 */
#include "Kelvane/Core/DesktopFolderPicker.h"
#include "Kelvane/Core/DesktopSaveFilePicker.h"
#include "Kelvane/Core/DialogStartFolders.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QThread>
#include <filesystem>
#include <mutex>

namespace kelvane {

/// Stands in for the desktop portal's file chooser: records each request's options and answers
/// it with `answer` (a URI), or with the user's cancel when there is none. It lives on a thread
/// of its own, since a picker blocks the main thread while it waits for the call's reply.
class FakeFileChooserPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    struct Request {
        QString method;
        QVariantMap options;
    };

    // Returns a copy, so the caller can read it without the lock while the service thread goes on
    // appending.
    std::vector<Request> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    void answerWith(std::optional<QString> uri) {
        const std::lock_guard lock(mutex_);
        answer_ = std::move(uri);
    }

public Q_SLOTS:
    // The export covers slots alone, so the D-Bus method names are these C++ names and must keep
    // the portal's spelling, while requests and answerWith stay off the bus.
    QDBusObjectPath SaveFile(const QString&, const QString&, const QVariantMap& options) {
        return respond(QStringLiteral("SaveFile"), options);
    }
    QDBusObjectPath OpenFile(const QString&, const QString&, const QVariantMap& options) {
        return respond(QStringLiteral("OpenFile"), options);
    }

private:
    // The reply goes out before the Response signal on the request's path, as the portal's do.
    QDBusObjectPath respond(const QString& method, const QVariantMap& options) {
        // The answer is copied under the lock and used after it, so no message is sent while the
        // mutex is held.
        std::optional<QString> answer;
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back({method, options});
            answer = answer_;
        }
        // The request path follows the portal's convention, which lets a client subscribe before
        // it calls: a caller ":1.42" becomes "1_42", and with the handle_token "t7" the path ends
        // in "request/1_42/t7".
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QDBusObjectPath path(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                       .arg(sender, options.value("handle_token").toString()));
        // Turns off Qt's automatic reply, which would go out only once this slot has returned and
        // so after the signal. The path is sent by hand instead, and the return value no longer
        // reaches the caller.
        setDelayedReply(true);
        connection().send(message().createReply(QVariant::fromValue(path)));
        QDBusMessage response = QDBusMessage::createSignal(
            path.path(), QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"));
        // Code 0 means success and 1 that the user cancelled. The unsigned suffix matters: the
        // signal's first argument is a D-Bus uint32, and a plain int would change the signature.
        response << (answer ? 0U : 1U)
                 << QVariantMap{
                        {QStringLiteral("uris"), answer ? QStringList{*answer} : QStringList{}}};
        connection().send(response);
        return path;
    }

    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::optional<QString> answer_;
};

namespace {

namespace fs = std::filesystem;

// No widgets application runs here, so Qt's own dialog cannot open: every answer below is the
// portal's.
class DesktopPickersPortalTests : public ::testing::Test {
protected:
    DesktopPickersPortalTests() {
        // Slots called over D-Bus run in the thread the object belongs to, here the event loop of
        // serviceThread_.
        portal_.moveToThread(&serviceThread_);
        serviceThread_.start();
        fs::create_directories(documents);
    }
    ~DesktopPickersPortalTests() override {
        // The thread is joined before the members are destroyed: destroying a running QThread is
        // fatal, and portal_ must not go while one of its slots may still run.
        serviceThread_.quit();
        serviceThread_.wait();
    }

    void SetUp() override {
        if (!bus.isRunning())
            GTEST_SKIP() << "dbus-daemon is not installed or did not start";
        QDBusConnection service = bus.connect(QStringLiteral("fake-portal"));
        // The object is registered before the name is claimed, so a client that sees the service
        // also finds its file chooser.
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                           &portal_, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        bus.connect(QStringLiteral("portal-client"));
    }

    // Finds the connection by the name SetUp gave it, so it is of use only after SetUp.
    static QDBusConnection client() { return QDBusConnection(QStringLiteral("portal-client")); }

    FakeFileChooserPortal& portal() { return portal_; }

    testing::TemporaryFolder home;
    // Declaration order matters here: documents needs home, and folders needs both settings and
    // home.
    std::string documents = home.path() + "/Documents";
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    std::shared_ptr<DialogStartFolders> folders =
        std::make_shared<DialogStartFolders>(settings, home.path());
    testing::PrivateBus bus;

private:
    FakeFileChooserPortal portal_;
    QThread serviceThread_;
};

TEST_F(DesktopPickersPortalTests, SaveAsksThePortalInTheStartFolderAndRemembersTheChoice) {
    DesktopSaveFilePicker picker(folders, client);
    const SaveFilePickerRequest request{"Export Report", "",     "Kelvane-Diff-1.md",
                                        "Markdown",      "*.md", "text/markdown"};
    const std::string chosen = home.path() + "/Reports";
    fs::create_directories(chosen);
    portal().answerWith(QString::fromStdString("file://" + chosen + "/mine.md"));

    EXPECT_EQ(picker.chooseSaveFile(request), "file://" + chosen + "/mine.md");
    ASSERT_EQ(portal().requests().size(), 1U);
    // Copied, since requests() returns a temporary that is gone at the end of this statement.
    const QVariantMap options = portal().requests()[0].options;
    EXPECT_EQ(portal().requests()[0].method, "SaveFile");
    EXPECT_EQ(options.value("current_name").toString(), "Kelvane-Diff-1.md");
    // The portal takes the folder as bytes ending in a NUL; size() + 1 takes in the terminator of
    // c_str().
    EXPECT_EQ(options.value("current_folder").toByteArray(),
              QByteArray(documents.c_str(), documents.size() + 1));
    EXPECT_EQ(folders->startFolder("*.md"), chosen);
    EXPECT_EQ(folders->startFolder("*.csv"), documents) << "each kind keeps its own folder";

    portal().answerWith(std::nullopt);
    EXPECT_EQ(picker.chooseSaveFile(request), std::nullopt);
    EXPECT_EQ(folders->startFolder("*.md"), chosen) << "a cancel changes nothing";
    // Adding the character '\0' appends one byte, where the string literal "\0" would append none.
    EXPECT_EQ(portal().requests()[1].options.value("current_folder").toByteArray().toStdString(),
              chosen + '\0');
}

TEST_F(DesktopPickersPortalTests, FolderPickerOpensAtTheRequestsFolderAndReturnsTheChosenOne) {
    DesktopFolderPicker picker(folders, client);
    const std::string chosen = home.path() + "/Projects";
    fs::create_directories(chosen);
    portal().answerWith(QString::fromStdString("file://" + chosen));

    EXPECT_EQ(picker.chooseFolder({"Choose Folder to Scan", "", home.path()}), chosen);
    EXPECT_EQ(picker.chooseFolder({"Choose Folder to Scan", "", std::nullopt}), chosen);
    const auto requests = portal().requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].method, "OpenFile");
    // The portal picks folders through OpenFile too, with this option set.
    EXPECT_TRUE(requests[0].options.value("directory").toBool());
    EXPECT_EQ(requests[0].options.value("current_folder").toByteArray().toStdString(),
              home.path() + '\0');
    EXPECT_EQ(requests[1].options.value("current_folder").toByteArray().toStdString(),
              chosen + '\0')
        << "without a start folder: the one chosen last";
}

TEST(DialogStartFoldersTests, AFolderThatIsGoneFallsBackToDocumentsThenHome) {
    testing::TemporaryFolder home;
    const auto settings = std::make_shared<InMemorySettings>();
    DialogStartFolders folders(settings, home.path());
    EXPECT_EQ(folders.startFolder("*.json"), home.path());
    fs::create_directories(home.path() + "/Documents");
    fs::create_directories(home.path() + "/Later");
    folders.remember("*.json", home.path() + "/Later");
    // This folder does not exist, so remembering it leaves Later in force.
    folders.remember("*.json", home.path() + "/Missing");
    EXPECT_EQ(folders.startFolder("*.json"), home.path() + "/Later");
    fs::remove(home.path() + "/Later");
    EXPECT_EQ(folders.startFolder("*.json"), home.path() + "/Documents");
}

} // namespace
} // namespace kelvane

#include "DesktopPickersPortalTests.moc"
