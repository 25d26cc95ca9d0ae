/*
 * Drives the analytics export through Qt's file dialog and checks both the dialog and the files it
 * leads to. Running the dialog blocks the export call in a nested event loop, so each step first
 * arms a polling timer that will find the dialog, record its contents and operate it. When the
 * export call returns, the recorded values can be compared at once, whereas the file and the
 * status message are waited for. The three steps share one application and depend on their order,
 * because each dialog's start folder follows from the saves before it.
 */
#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/Core/DesktopSaveFilePicker.h"
#include "Kelvane/Core/DialogStartFolders.h"
#include "Kelvane/NoLocalizationTable.h"
#include "KelvaneWindow/FixtureApplication.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

/// What a dialog showed when it opened.
struct Shown {
    QString folder;
    QString name;
    QString acceptLabel;
};

QPushButton* acceptButton(QFileDialog& dialog) {
    // These object names belong to the widgets inside Qt's own dialog; a native dialog would not
    // offer them.
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (buttons == nullptr)
        return nullptr;
    if (QPushButton* save = buttons->button(QDialogButtonBox::Save))
        return save;
    return buttons->button(QDialogButtonBox::Open);
}

QLineEdit& nameField(QFileDialog& dialog) {
    return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

/// Once Qt's file dialog shows (inside the nested loop that runs it), records what it shows and
/// lets `act` use it as a person would.
void whenDialogShows(Shown& shown, std::function<void(QFileDialog&)> act) {
    // Arm this before the call that opens the dialog, since that call does not return until the
    // dialog closes. `shown` is held by reference and has to live until then.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown, act = std::move(act)] {
        // Ticks before the dialog is up find no visible modal file dialog and simply wait for the
        // next one.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // Stopping comes first because `act` may process events, and another tick would then
        // operate the dialog twice. Deletion is deferred because the timer owns the closure that
        // is still running.
        timer->stop();
        timer->deleteLater();
        // Recorded before `act` can change the folder or name. The mnemonic mark is stripped, so
        // "&Save" compares as "Save".
        shown = {dialog->directory().absolutePath(), nameField(*dialog).text(),
                 acceptButton(*dialog) != nullptr
                     ? acceptButton(*dialog)->text().remove(QLatin1Char('&'))
                     : QString()};
        act(*dialog);
        // A dialog the step left open would hold the test forever: it fails instead.
        QTimer::singleShot(10'000, dialog, [dialog] {
            // The dialog is the context object of this single shot, so the check is dropped if the
            // dialog is destroyed earlier.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
    });
    timer->start();
}

// Types a name as a person would (no path, so no completer pops up) and presses Save.
void typeNameAndSave(QFileDialog& dialog, const QString& name) {
    QLineEdit& field = nameField(dialog);
    // Selecting everything makes the first key replace the proposed name instead of adding to it.
    field.selectAll();
    QTest::keyClicks(&field, name);
    acceptButton(dialog)->click();
}

// The analytics export of Settings saves through Qt's own dialog when no session bus answers:
// the proposed name in the Documents folder, a typed name after changing folder, and a cancel.
class SaveDialogWindowTests : public ::testing::Test {
protected:
    SaveDialogWindowTests() {
        fs::create_directories(documents);
        fs::create_directories(elsewhere);
    }

    KelvaneApp::Configuration configuration() {
        KelvaneApp::Configuration configuration =
            testing::fixtureApplication(home.path(), settings, localization);
        configuration.viewModelEnvironment.saveFilePicker = std::make_shared<DesktopSaveFilePicker>(
            std::make_shared<DialogStartFolders>(settings, home.path()), [] {
                // Nothing listens at this socket path, so the connection comes back unconnected,
                // whether or not the machine running the test has a session bus.
                return QDBusConnection::connectToBus(
                    QStringLiteral("unix:path=/nonexistent/kelvane-no-session-bus"),
                    QStringLiteral("kelvane-no-session-bus"));
            });
        return configuration;
    }

    // `home` has to stay ahead of the two folder paths, which are built from it in declaration
    // order.
    testing::TemporaryFolder home;
    std::string documents = home.path() + "/Documents";
    std::string elsewhere = home.path() + "/Exports here";
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
};

TEST_F(SaveDialogWindowTests, QtsDialogSavesTheProposedNameATypedNameAndCancelsCleanly) {
    KelvaneApp app(configuration());
    ASSERT_TRUE(app.launch());
    SettingsSlice& slice = *app.viewModel().settings();
    const std::string proposed = "kelvane-analytics-diagnostics.json";

    Shown first;
    whenDialogShows(first, [](QFileDialog& dialog) { acceptButton(dialog)->click(); });
    slice.exportAnalyticsDiagnostics();
    EXPECT_EQ(first.folder.toStdString(), documents);
    EXPECT_EQ(first.name.toStdString(), proposed);
    EXPECT_EQ(first.acceptLabel, QStringLiteral("Save"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::is_regular_file(documents + "/" + proposed); }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return slice.analyticsStatusMessage().toStdString() ==
               "Analytics diagnostics exported to " + documents + "/" + proposed + ".";
    }));

    Shown second;
    whenDialogShows(second, [this](QFileDialog& dialog) {
        // The folder change the sidebar or a double-click makes.
        dialog.setDirectory(QString::fromStdString(elsewhere));
        typeNameAndSave(dialog, QStringLiteral("typed name"));
    });
    slice.exportAnalyticsDiagnostics();
    EXPECT_EQ(second.folder.toStdString(), documents) << "the folder last used for JSON";
    // The name was typed without a suffix, so "typed name" has to arrive on disk as "typed
    // name.json".
    const std::string typed = elsewhere + "/typed name.json";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::is_regular_file(typed); }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return slice.analyticsStatusMessage().toStdString() ==
               "Analytics diagnostics exported to " + typed + ".";
    }));

    // Still the message of the second export, kept to show that cancelling leaves it alone.
    const QString before = slice.analyticsStatusMessage();
    Shown third;
    whenDialogShows(third, [](QFileDialog& dialog) { dialog.reject(); });
    slice.exportAnalyticsDiagnostics();
    EXPECT_EQ(third.folder.toStdString(), elsewhere) << "the folder of the last save";
    // Lets events already queued by the export run, so that a late status change would be seen by
    // the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(slice.analyticsStatusMessage(), before);
    std::size_t files = 0;
    // One file from the first save lies in Documents and one from the second in the other folder,
    // 1 + 1 = 2. The empty braces make the end iterator.
    for (const auto& folder : {documents, elsewhere})
        files += static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    EXPECT_EQ(files, 2U) << "the cancelled dialog wrote nothing";
}

} // namespace
} // namespace kelvane
