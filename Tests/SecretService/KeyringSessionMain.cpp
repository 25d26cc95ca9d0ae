#include "KeyringSession.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::testing {
namespace {

// Marks the copy of the program that runs inside its own D-Bus session and keyring.
constexpr const char* keyringSessionVariable = "KELVANE_TEST_KEYRING_SESSION";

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

/// This process's environment without anything that points at the user's session, home or
/// display, and with HOME and the XDG folders in `root`.
std::vector<std::string> privateEnvironment(const std::string& root) {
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
        const std::string path = root + folder;
        ::mkdir(path.c_str(), 0700);
        environment.push_back(std::string(variable) + "=" + path);
    }
    environment.push_back(std::string(keyringSessionVariable) + "=1");
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

bool isListingTests(char** arguments) {
    for (char** argument = arguments; *argument != nullptr; ++argument) {
        if (std::string_view(*argument) == "--gtest_list_tests")
            return true;
    }
    return false;
}

} // namespace

bool isInsideKeyringSession() {
    return std::getenv(keyringSessionVariable) != nullptr;
}

std::string whyNoKeyringSession() {
    std::string missing;
    for (const char* program : {"dbus-run-session", "gnome-keyring-daemon"}) {
        if (findExecutable(program).empty())
            missing += (missing.empty() ? "" : " and ") + std::string(program);
    }
    return missing.empty() ? "" : missing + " not installed (Debian: dbus, gnome-keyring)";
}

int runAgainInKeyringSession(char** arguments) {
    const TemporaryFolder root("kelvane-keyring");
    std::vector<std::string> environment = privateEnvironment(root.path());
    std::vector<char*> environmentPointers = pointersTo(environment);

    // The daemon reads the throw-away password on its standard input and ends with the tests.
    std::vector<std::string> command = {
        "dbus-run-session",
        "--",
        "/bin/sh",
        "-c",
        "printf %s kelvane-test-keyring | gnome-keyring-daemon --unlock --components=secrets "
        "--foreground >/dev/null 2>&1 & daemon=$!; "
        "\"$@\"; status=$?; kill $daemon; wait $daemon; exit $status",
        "sh",
        std::filesystem::read_symlink("/proc/self/exe").string()};
    for (char** argument = arguments + 1; *argument != nullptr; ++argument)
        command.emplace_back(*argument);
    std::vector<char*> commandPointers = pointersTo(command);
    const std::string dbusRunSession = findExecutable("dbus-run-session");

    const pid_t child = ::fork();
    if (child == 0) {
        ::execve(dbusRunSession.c_str(), commandPointers.data(), environmentPointers.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace kelvane::testing

// Every run but a listing of the tests happens inside a keyring session of its own, so that a
// test run from a desktop never touches its user's keyring. Without the programs that make one,
// the tests run here and skip, naming what is missing.
int main(int argc, char** argv) {
    using namespace kelvane::testing;
    if (!isInsideKeyringSession() && !isListingTests(argv) && whyNoKeyringSession().empty())
        return runAgainInKeyringSession(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
