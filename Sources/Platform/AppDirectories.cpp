/*
 * Works out the application's data, cache and configuration folders from the environment and the
 * home folder, and prepares its private temporary folder. The path methods only build strings and
 * touch no disk; preparedTemporaryFolder creates what is missing and then checks the last folder
 * through an open descriptor. Failures there surface as AppDirectoriesError, whose reason selects
 * the wording.
 */
#include "Platform/AppDirectories.h"

#include "Support/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvane {
namespace {

constexpr std::string_view applicationFolderName = "Kelvane";

std::string_view reasonText(AppDirectoriesError::Reason reason) {
    switch (reason) {
    case AppDirectoriesError::Reason::cannotCreate:
        return "cannot be created";
    case AppDirectoriesError::Reason::notADirectory:
        return "is not a folder";
    case AppDirectoriesError::Reason::symbolicLink:
        return "is a symbolic link";
    case AppDirectoriesError::Reason::foreignOwner:
        return "belongs to another user";
    }
    return "cannot be used";
}

} // namespace

// The base class is initialised before the members, so `path` still holds its text while the
// message is formatted and is moved only afterwards.
AppDirectoriesError::AppDirectoriesError(Reason reason, std::string path, int errorNumber)
    : KelvaneError(fmt::format(
          "The private folder \"{}\" {}{}", path, reasonText(reason),
          errorNumber == 0 ? std::string(".") : fmt::format(": {}.", std::strerror(errorNumber)))),
      reason_(reason), path_(std::move(path)), errorNumber_(errorNumber) {}

void createPrivateFolder(const std::string& path) {
    // Parents come first, since mkdir creates one level only; the recursion ends at "/" or ".".
    const std::string_view parent = parentPath(path);
    if (parent != "/" && parent != ".")
        createPrivateFolder(std::string(parent));
    // EEXIST also covers a file or a link of that name, so success does not prove that `path` is a
    // folder. preparedTemporaryFolder checks that itself.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        throw AppDirectoriesError(AppDirectoriesError::Reason::cannotCreate, path, error);
    }
}

AppDirectories::AppDirectories(HomeDirectory home, EnvironmentLookup environment)
    : home_(std::move(home)), environment_(std::move(environment)) {}

std::string xdgBaseFolder(const EnvironmentLookup& environment, std::string_view variable,
                          std::string_view homePath, std::string_view fallback) {
    const std::string value = environment(variable).value_or("");
    // A relative value such as "cache" is ignored like an unset one, so the result does not depend
    // on the working directory.
    if (!value.empty() && value.front() == '/')
        return value;
    // With "/" as home, ".cache" gives "/.cache" rather than "//.cache".
    return homePath == "/" ? fmt::format("/{}", fallback)
                           : fmt::format("{}/{}", homePath, fallback);
}

std::string AppDirectories::baseFolder(std::string_view variable, std::string_view fallback) const {
    return xdgBaseFolder(environment_, variable, home_.path(), fallback);
}

std::string AppDirectories::applicationSupportFolder() const {
    return fmt::format("{}/{}", baseFolder("XDG_DATA_HOME", ".local/share"), applicationFolderName);
}

std::string AppDirectories::temporaryFolderPath() const {
    return fmt::format("{}/{}/tmp", baseFolder("XDG_CACHE_HOME", ".cache"), applicationFolderName);
}

std::vector<std::string> AppDirectories::ownDataFolders() const {
    return {applicationSupportFolder(),
            fmt::format("{}/{}", baseFolder("XDG_CACHE_HOME", ".cache"), applicationFolderName),
            fmt::format("{}/{}", baseFolder("XDG_CONFIG_HOME", ".config"), applicationFolderName)};
}

std::string AppDirectories::preparedTemporaryFolder() const {
    const std::string path = temporaryFolderPath();
    createPrivateFolder(path);
    // Checked through a descriptor opened without following links, so what is checked is what
    // gets narrowed: a link swapped in meanwhile fails the open.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat status {};
        // This lstat only picks the reason to report; the open has already refused the path,
        // whatever is found there now.
        if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            throw AppDirectoriesError(AppDirectoriesError::Reason::symbolicLink, path);
        throw AppDirectoriesError(AppDirectoriesError::Reason::notADirectory, path, error);
    }
    struct stat status {};
    const bool readable = ::fstat(descriptor, &status) == 0;
    const bool ownedByUs = readable && status.st_uid == ::geteuid();
    // The mask drops the file type bits but keeps setuid, setgid and sticky, so 01700 is reset to
    // 0700 as well as 0755.
    if (ownedByUs && (status.st_mode & 07777) != 0700)
        ::fchmod(descriptor, 0700);
    ::close(descriptor);
    // A failed fstat ends here too, because ownership could not be shown.
    if (!ownedByUs)
        throw AppDirectoriesError(AppDirectoriesError::Reason::foreignOwner, path);
    return path;
}

} // namespace kelvane
