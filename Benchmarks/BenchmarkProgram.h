#pragma once

#include <fmt/format.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvane {

/// A command line the program cannot take.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The `main` of a benchmark program: `run(argc, argv)` answers the exit code; a usage error
/// is printed with the usage and exits with 2, any other error is printed and exits with 1.
template <typename Run>
int runBenchmarkProgram(std::string_view program, std::string_view usage, int argc, char** argv,
                        const Run& run) {
    try {
        return run(argc, argv);
    } catch (const UsageError& error) {
        fmt::print(stderr, "{}: {}\n{}\n", program, error.what(), usage);
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program, error.what());
    }
    return 1;
}

/// Throws unless `path` names an existing folder.
inline void requireFolder(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw std::runtime_error(fmt::format("no such folder: {}", path));
    if (!std::filesystem::is_directory(status))
        throw std::runtime_error(fmt::format("not a folder: {}", path));
}

/// The most memory this process has held resident, in bytes.
inline std::int64_t peakResidentBytes() {
    rusage resources{};
    ::getrusage(RUSAGE_SELF, &resources);
    return static_cast<std::int64_t>(resources.ru_maxrss) * 1024;
}

/// The bytes this process has read with read(2) and its kin so far (rchar of /proc/self/io);
/// -1 when the kernel does not say.
inline std::int64_t bytesReadByThisProcess() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return -1;
}

/// A private folder `<prefix>-XXXXXX` under $TMPDIR (or /tmp), removed with everything in it.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = fmt::format("{}/{}-XXXXXX", base && *base ? base : "/tmp", prefix);
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(),
                                    "cannot create a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace kelvane
