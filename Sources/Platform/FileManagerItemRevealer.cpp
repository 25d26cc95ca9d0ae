/*
 * Shows an item, or the trash, in the desktop's file manager by a blocking D-Bus call, and starts
 * `xdg-open` on a folder when that call does not succeed. Both public actions take this path
 * through one shared call helper and differ in method, URI and fallback folder. A revealer given a
 * bus address opens a named connection on first use, reuses it for later calls and closes it when
 * destroyed.
 */
#include "Platform/FileManagerItemRevealer.h"

#include "Support/Process.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace kelvane {
namespace {

const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString fileManagerObjectPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString fileManagerInterface = QStringLiteral("org.freedesktop.FileManager1");

// Gives each revealer a distinct number, even across threads. Qt looks connections up by name, so
// two revealers sharing a name would share a connection, and destroying one would cut off the
// other.
std::atomic<std::uint64_t> revealerCount{0};

bool isUnreservedByte(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
           byte == '~' || byte == '/';
}

// An absolute path is returned untouched, with links and ".." left in place. A failure becomes an
// empty string, which `reveal` answers with false before trying the bus.
std::string absolutePathOf(const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.string();
}

} // namespace

bool startDetachedProgram(const std::vector<std::string>& arguments) {
    return ProcessRunner().startDetached(arguments);
}

FileManagerItemRevealer::FileManagerItemRevealer() : FileManagerItemRevealer(Options{}) {}

FileManagerItemRevealer::FileManagerItemRevealer(Options options)
    : options_(std::move(options)),
      connectionName_("kelvane-item-revealer-" + std::to_string(++revealerCount)) {}

FileManagerItemRevealer::~FileManagerItemRevealer() {
    // Only the named connection belongs to this object; the session bus connection is shared by
    // the whole process and must stay open.
    if (options_.busAddress)
        QDBusConnection::disconnectFromBus(QString::fromStdString(connectionName_));
}

bool FileManagerItemRevealer::reveal(const std::string& path) {
    const std::string absolutePath = absolutePathOf(path);
    if (absolutePath.empty())
        return false;
    if (callFileManager("ShowItems", fileURI(absolutePath)))
        return true;
    // Testing `startProgram` first matters because calling an empty std::function throws. True
    // here means that the program started, not that a window appeared.
    return options_.startProgram && options_.startProgram({"xdg-open", parentFolder(absolutePath)});
}

bool FileManagerItemRevealer::showTrash(const std::string& trashFolder) {
    if (callFileManager("ShowFolders", "trash:///"))
        return true;
    return options_.startProgram && options_.startProgram({"xdg-open", trashFolder + "/files"});
}

bool FileManagerItemRevealer::callFileManager(const char* method, const std::string& uri) {
    // connectToBus returns the existing connection when the name is already open, so repeated
    // calls do not pile up connections.
    const QDBusConnection bus =
        options_.busAddress
            ? QDBusConnection::connectToBus(QString::fromStdString(*options_.busAddress),
                                            QString::fromStdString(connectionName_))
            : QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(fileManagerService, fileManagerObjectPath,
                                       fileManagerInterface, QString::fromLatin1(method));
    call << QStringList{QString::fromStdString(uri)} << QString();
    const QDBusMessage reply =
        bus.call(call, QDBus::Block, static_cast<int>(options_.callTimeout.count()));
    // Errors, including a timeout or a service nobody provides, arrive as an error message, so
    // only a genuine reply counts as success.
    return reply.type() == QDBusMessage::ReplyMessage;
}

std::string FileManagerItemRevealer::fileURI(const std::string& absolutePath) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    uri.reserve(uri.size() + absolutePath.size() * 3);
    for (const char character : absolutePath) {
        const auto byte = static_cast<unsigned char>(character);
        if (isUnreservedByte(byte)) {
            uri.push_back(character);
        } else {
            uri.push_back('%');
            uri.push_back(hexDigits[byte >> 4]);
            uri.push_back(hexDigits[byte & 0x0F]);
        }
    }
    return uri;
}

std::string FileManagerItemRevealer::parentFolder(const std::string& absolutePath) {
    std::string_view path = absolutePath;
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    // "/a/b//" is first trimmed to "/a/b", whose last slash at index 2 leaves "/a". For "/a" the
    // slash is at index 0, and cutting there would leave an empty string, hence "/".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

} // namespace kelvane
