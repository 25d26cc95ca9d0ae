/*
 * Lets one running instance hold a session and lets later starts ask it to show itself. A start
 * claims a file lock first and then, when a session bus is connected, a bus name; whichever is
 * found taken becomes the holder that `activateHolder` contacts, through a Unix socket beside the
 * lock or a D-Bus call. A claim answers false only when another holder was found: other failures
 * let the start go on, at worst unreachable for later ones. Requests reach the activation handler
 * through the Qt event loop, so that loop must run for them to take effect.
 */
#include "Platform/LinuxApplicationInstance.h"

#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QVariantMap>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace kelvane {
namespace {

const QString busName = QString::fromUtf8(applicationID.data(), applicationID.size());
const QString objectPath = QStringLiteral("/com/kelvane/app");
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
constexpr int activationCallTimeoutMilliseconds = 5000;

// A start that took the lock listens a moment later; one that finds the lock taken in between
// tries again for this long.
constexpr int connectAttempts = 40;
// There is no wait after the last attempt, so 40 attempts sleep 39 times, 1.95 seconds in all.
constexpr std::chrono::milliseconds connectRetryDelay{50};

void warn(const std::string& text) {
    std::fprintf(stderr, "Kelvane: %s\n", text.c_str());
}

/// The startup notification a launcher handed this process, for the running instance to raise
/// its window with: on Wayland the activation token, on X11 the startup id.
QVariantMap activationPlatformData(const EnvironmentLookup& environment) {
    QVariantMap data;
    // An unset and an empty variable are treated alike: the key is left out rather than sent with
    // an empty value.
    if (const auto token = environment("XDG_ACTIVATION_TOKEN"); token && !token->empty())
        data.insert(QStringLiteral("activation-token"), QString::fromStdString(*token));
    if (const auto startupID = environment("DESKTOP_STARTUP_ID"); startupID && !startupID->empty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromStdString(*startupID));
    return data;
}

/// The application object on the bus. Qt hands it calls on its own D-Bus thread; the handler
/// runs in this object's thread, from its event loop.
class ApplicationObject final : public QDBusVirtualObject {
public:
    explicit ApplicationObject(ApplicationInstance::ActivationHandler onActivation)
        : onActivation_(std::move(onActivation)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.freedesktop.Application\">"
                              "<method name=\"Activate\">"
                              "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>"
                              "</method></interface>");
    }

    // Answering false leaves the message unhandled, and Qt then replies to the caller with an
    // error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != applicationInterface ||
            message.member() != QStringLiteral("Activate"))
            return false;
        // Queued because this runs on Qt's D-Bus thread. With this object as the context, a call
        // still waiting when the object is destroyed is dropped instead of run.
        QMetaObject::invokeMethod(
            this, [this] { onActivation_(); }, Qt::QueuedConnection);
        // The reply goes out once the activation is queued, so the caller, which blocks on it,
        // does not wait for the handler to finish.
        connection.send(message.createReply());
        return true;
    }

private:
    ApplicationInstance::ActivationHandler onActivation_;
};

// Holds the instance by owning a well-known bus name. `object_` is set only while the application
// object is registered, and so tells the destructor whether there is anything to take back.
class SessionBusInstance final : public ApplicationInstance {
public:
    SessionBusInstance(QDBusConnection bus, EnvironmentLookup environment)
        : bus_(std::move(bus)), environment_(std::move(environment)) {}

    ~SessionBusInstance() override {
        if (!object_)
            return;
        // The name goes first, the reverse of claiming: a start that still finds the name taken
        // would otherwise meet a holder without an object.
        bus_.unregisterService(busName);
        bus_.unregisterObject(objectPath);
    }

    bool claim(ActivationHandler onActivation) override {
        // The object answers before the name is taken, so a start that finds the name taken
        // always reaches it.
        object_ = std::make_unique<ApplicationObject>(std::move(onActivation));
        if (!bus_.registerVirtualObject(objectPath, object_.get())) {
            warn("could not offer the application object on the session bus");
            // Leaves the destructor nothing to undo; the start goes on without the name.
            object_.reset();
            return true;
        }
        // Without queueing, a taken name is answered at once as not registered instead of leaving
        // this process in line for it. Refusing replacement keeps a later process from taking the
        // name over.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus_.interface()->registerService(busName, QDBusConnectionInterface::DontQueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
        // Only this answer proves another owner. An invalid reply means the bus call itself
        // failed, which is warned about below and does not stop the start.
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
            // The connection refers to the object by pointer, so it is unregistered before it is
            // destroyed.
            bus_.unregisterObject(objectPath);
            object_.reset();
            return false;
        }
        if (!reply.isValid())
            warn("the session bus refused the name " + busName.toStdString() + ": " +
                 reply.error().message().toStdString());
        return true;
    }

    bool activateHolder() override {
        QDBusMessage call = QDBusMessage::createMethodCall(
            busName, objectPath, applicationInterface, QStringLiteral("Activate"));
        // The map travels as the single `a{sv}` argument of `Activate`; with neither variable set
        // it is sent empty.
        call << activationPlatformData(environment_);
        // Blocks this thread without running its event loop, for at most 5 seconds; running out of
        // time comes back as an error message, not as a reply.
        const QDBusMessage reply = bus_.call(call, QDBus::Block, activationCallTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        warn("the running Kelvane did not answer: " + reply.errorMessage().toStdString());
        return false;
    }

    std::string description() const override {
        return "the session-bus name " + busName.toStdString();
    }

private:
    QDBusConnection bus_;
    EnvironmentLookup environment_;
    std::unique_ptr<ApplicationObject> object_;
};

// None when the path and its terminating zero do not fit. Linux has 108 bytes for them, so a path
// of 107 characters is accepted and one of 108 is refused.
std::optional<sockaddr_un> socketAddress(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool connectTo(int socket, const sockaddr_un& address) {
    return ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

// Holds the instance by an exclusive `flock` on a file, and listens on a socket next to it. The
// kernel drops the lock when the holder's descriptor closes, even if the process is killed, so a
// leftover lock file blocks nobody.
class LockFileInstance final : public ApplicationInstance {
public:
    explicit LockFileInstance(std::string folder)
        : lockPath_(folder + "/instance.lock"), socketPath_(folder + "/instance.socket"),
          folder_(std::move(folder)) {}

    // The lock is a member and is released only after this body. The socket file is therefore
    // removed while the lock is still held, and cannot be one that a successor has just made.
    ~LockFileInstance() override {
        if (!listener_)
            return;
        // The notifier watches the listener's descriptor, so it has to go before that descriptor
        // is closed.
        notifier_.reset();
        listener_.reset();
        ::unlink(socketPath_.c_str());
    }

    bool claim(ActivationHandler onActivation) override {
        if (!openLockFile()) {
            warn("could not open " + lockPath_ + ": " + std::strerror(errno));
            return true;
        }
        // Does not wait for the lock. EWOULDBLOCK means another holder has it and gives false; any
        // other error gives true, and the start goes on without lock or listener.
        if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0)
            return errno != EWOULDBLOCK;
        listen(std::move(onActivation));
        return true;
    }

    bool activateHolder() override {
        const std::optional<sockaddr_un> address = socketAddress(socketPath_);
        if (!address)
            return false;
        // A missing socket file (ENOENT) or one nobody listens on (ECONNREFUSED) can mean that the
        // holder is between locking and listening, so those are tried again; other errors end the
        // loop at once.
        for (int attempt = 1;; ++attempt) {
            const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            // Connecting is the whole request. It succeeds as soon as the connection is queued at
            // the listener, before the holder's event loop has accepted it.
            if (socket && connectTo(socket.get(), *address))
                return true;
            if (attempt == connectAttempts || (errno != ECONNREFUSED && errno != ENOENT)) {
                warn("the running Kelvane did not answer at " + socketPath_ + ": " +
                     std::strerror(errno));
                return false;
            }
            std::this_thread::sleep_for(connectRetryDelay);
        }
    }

    std::string description() const override { return "the lock " + lockPath_; }

private:
    // A later start opens the file the first one made; only a start that finds none creates
    // the folder and the file, and takes the lock it has just made.
    bool openLockFile() {
        // Close-on-exec keeps a program started from here from inheriting the descriptor and
        // holding the lock after this process ends. A symbolic link in the file's place is
        // refused.
        lock_.reset(::open(lockPath_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (lock_ || errno != ENOENT)
            return static_cast<bool>(lock_);
        try {
            createPrivateFolder(folder_);
        } catch (const AppDirectoriesError& error) {
            warn(error.what());
            return false;
        }
        // Two first starts may both get here. Without O_EXCL the later one opens the file the
        // earlier one made, and the `flock` that follows decides between them.
        lock_.reset(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        return static_cast<bool>(lock_);
    }

    // Every connection is one request to show the window; nothing is read from it.
    void listen(ActivationHandler onActivation) {
        const std::optional<sockaddr_un> address = socketAddress(socketPath_);
        if (!address) {
            warn("the socket path " + socketPath_ +
                 " is too long; a later start cannot reach "
                 "this one");
            return;
        }
        // A socket left by a holder that was killed; the lock says none listens on it.
        ::unlink(socketPath_.c_str());
        // Non-blocking, because the accept loop below ends when no connection is left; a blocking
        // listener would stall the event loop there.
        FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!listener ||
            ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address),
                   sizeof(*address)) != 0 ||
            ::listen(listener.get(), SOMAXCONN) != 0) {
            warn("could not listen at " + socketPath_ + ": " + std::strerror(errno));
            return;
        }
        listener_ = std::move(listener);
        notifier_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
        // The lambda uses `this`, which is sound because the notifier that owns the connection is
        // itself a member and is reset first in the destructor.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this, onActivation = std::move(onActivation)] {
                             bool asked = false;
                             // Takes all waiting connections and closes each at the end of its
                             // turn, so three starts queued together cause one activation.
                             while (const FileDescriptor connection{
                                 ::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)})
                                 asked = true;
                             if (asked)
                                 onActivation();
                         });
    }

    std::string lockPath_;
    std::string socketPath_;
    std::string folder_;
    FileDescriptor lock_;
    FileDescriptor listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Uses the runtime folder only if it is an absolute path to an existing folder: `/run/user/1000`
// gives `/run/user/1000/Kelvane`, while an unset, empty or relative value falls back to the
// application support folder.
std::string lockFolder(const AppDirectories& directories, const EnvironmentLookup& environment) {
    const std::string runtime = environment("XDG_RUNTIME_DIR").value_or("");
    if (!runtime.empty() && runtime.front() == '/' && isFolder(runtime))
        return runtime + "/Kelvane";
    return directories.applicationSupportFolder();
}

/// The lock, and the bus name as well when there is a session bus. A start from a shell
/// without the session's bus address sees no bus name; the lock still finds the holder, so two
/// Kelvanes never share one data home.
class SessionInstance final : public ApplicationInstance {
public:
    SessionInstance(std::unique_ptr<LockFileInstance> lock, std::unique_ptr<SessionBusInstance> bus)
        : lock_(std::move(lock)), bus_(std::move(bus)) {}

    bool claim(ActivationHandler onActivation) override {
        // The handler is copied here because the bus claim below needs it too; requests can then
        // arrive by either way.
        if (!lock_->claim(onActivation)) {
            holder_ = lock_.get();
            return false;
        }
        if (bus_ && !bus_->claim(std::move(onActivation))) {
            holder_ = bus_.get();
            return false;
        }
        return true;
    }

    bool activateHolder() override { return holder_ && holder_->activateHolder(); }

    std::string description() const override {
        if (!bus_)
            return lock_->description();
        return bus_->description() + " and " + lock_->description();
    }

private:
    std::unique_ptr<LockFileInstance> lock_;
    std::unique_ptr<SessionBusInstance> bus_;
    // The part whose claim found another holder, owned by one of the members above. While it is
    // null, `activateHolder` answers false, so `claim` has to come first.
    ApplicationInstance* holder_ = nullptr;
};

} // namespace

std::unique_ptr<ApplicationInstance>
sessionApplicationInstance(const AppDirectories& directories,
                           const EnvironmentLookup& environment) {
    auto lock = std::make_unique<LockFileInstance>(lockFolder(directories, environment));
    std::unique_ptr<SessionBusInstance> busName;
    // Without a connected session bus the pointer stays null and the lock alone decides.
    if (QDBusConnection bus = QDBusConnection::sessionBus(); bus.isConnected())
        busName = std::make_unique<SessionBusInstance>(std::move(bus), environment);
    return std::make_unique<SessionInstance>(std::move(lock), std::move(busName));
}

} // namespace kelvane
