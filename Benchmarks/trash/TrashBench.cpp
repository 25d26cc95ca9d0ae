// kelvane-trash-bench [--files N] [--delete-files N] [--delete-folders M] [--folder PATH]
//
// Builds one tree of N files (default 20,000, 100 to a folder) per contender in a temporary
// folder, each with a data home of its own (XDG_DATA_HOME), and times moving every file to the
// Trash: through the actions engine, one call for all; through `gio trash` fed by
// `xargs`; through `trash-put` fed by `xargs`. Then runs `trash-list` on the trash layer's data
// home and checks that it lists every moved file with its original path.
//
// Then builds two identical folders of N files (default 200,000) in M subfolders (default 2,000)
// and times deleting each: one through the actions engine's permanent deletion (one engine call,
// which measures the folder first), one through `rm -rf`. Each timing starts after a sync, so that
// no contender pays for writing back what the one before it left. Exits 1 when a move or deletion
// failed or trash-list missed an item.
#include "ActionsEngine/DefaultActionsEngine.h"
#include "ActionsEngine/FreedesktopTrashRecycler.h"
#include "Platform/FreedesktopTrash.h"
#include "Platform/MountTable.h"
#include "Support/FileSystemError.h"
#include "Support/Process.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kelvane;
using Clock = std::chrono::steady_clock;

constexpr int filesPerFolder = 100;

// Groups the paths of one contender under its own folder, so that no two share a trash or a file
// tree. The items folder holds the files to move, and the list file names them for xargs.
struct Contender {
    std::string name;
    std::string folder;
    std::string dataHome() const { return folder + "/data"; }
    std::string home() const { return folder + "/home"; }
    std::string items() const { return folder + "/items"; }
    std::string list() const { return folder + "/paths"; }
};

// Creates the folders first, since opening a file doesn't create its parent, then deals the files
// out in turn. With 2,000 folders, file 2001 lands in "folder 0001", and 200,000 files make 100
// per folder. The folder count must be above zero if there are files, as it is the divisor.
void makeDeletionTree(const std::string& root, int files, int folders) {
    for (int folder = 0; folder < folders; ++folder)
        std::filesystem::create_directories(fmt::format("{}/folder {:04}", root, folder));
    for (int index = 0; index < files; ++index) {
        std::ofstream(fmt::format("{}/folder {:04}/file {:06}", root, index % folders, index))
            << "kelvane deletion benchmark\n";
    }
}

// Returns the paths in creation order and writes the same paths to the contender's list file, so
// the engine and the xargs tools get equal work.
std::vector<std::string> makeTree(const Contender& contender, int files) {
    std::filesystem::create_directories(contender.dataHome());
    std::filesystem::create_directories(contender.home());
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files));
    for (int index = 0; index < files; ++index) {
        // Integer division fills one folder after another: file 250 becomes "folder 002/file
        // 00250.txt".
        const std::string folder =
            fmt::format("{}/folder {:03}", contender.items(), index / filesPerFolder);
        // The first file of each hundred creates the folder, which must exist before the file is
        // opened.
        if (index % filesPerFolder == 0)
            std::filesystem::create_directories(folder);
        paths.push_back(fmt::format("{}/file {:05}.txt", folder, index));
        // The temporary stream closes at the end of the statement, so no file descriptors pile up
        // over thousands of files.
        std::ofstream(paths.back()) << "kelvane trash benchmark\n";
    }
    // Paths end in a NUL byte to match "xargs -0"; the folder and file names contain spaces, at
    // which plain xargs would split them. The stream is flushed and closed on return, before a
    // tool reads the list.
    std::ofstream list(contender.list(), std::ios::binary);
    for (const std::string& path : paths)
        list << path << '\0';
    return paths;
}

// XDG_DATA_HOME and HOME point into the contender's folder, so the tools use that trash and not
// the one of the user running the benchmark. Tools are looked up in the three listed directories.
std::vector<std::string> environmentFor(const Contender& contender) {
    return {"XDG_DATA_HOME=" + contender.dataHome(), "HOME=" + contender.home(),
            "PATH=/usr/local/bin:/usr/bin:/bin", "LC_ALL=C.UTF-8"};
}

// The first argument names the tool and the rest are passed to it, so the vector must not be
// empty. The time limit bounds a tool that hangs.
ProcessResult runTool(const Contender& contender, std::vector<std::string> arguments) {
    const ProcessRunner runner;
    ProcessRequest request{.tool = arguments.front(),
                           .arguments = {arguments.begin() + 1, arguments.end()},
                           .environment = environmentFor(contender),
                           .timeLimit = std::chrono::minutes(30)};
    return runner.run(request);
}

double seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// The last column is elapsed time over the gio time, so below 1 means faster than gio: 20,000
// files in 4 s against 10 s print 5000 files/s and 0.40.
void printFigure(const std::string& name, int files, double elapsed, double reference) {
    fmt::print("  {:<34} {:8.3f} s  {:9.0f} files/s  {:5.2f} x gio trash\n", name, elapsed,
               files / elapsed, elapsed / reference);
}

// The original paths trash-list shows, one "YYYY-MM-DD hh:mm:ss <path>" line per item.
std::set<std::string> listedPaths(const std::string& output) {
    std::set<std::string> paths;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The prefix takes 20 characters: 10 for the date, a space, 8 for the time and another
        // space. Shorter lines carry no path and are skipped.
        if (line.size() > 20)
            paths.insert(line.substr(20));
    }
    return paths;
}

} // namespace

int main(int argc, char** argv) {
    int files = 20'000;
    int deletedFiles = 200'000;
    int deletedFolders = 2'000;
    std::string parent = "/tmp";
    // Options are read in pairs with their values. A last option without a value is ignored, and
    // so is an unknown option together with its value.
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--files")
            files = std::atoi(argv[index + 1]);
        else if (option == "--delete-files")
            deletedFiles = std::atoi(argv[index + 1]);
        else if (option == "--delete-folders")
            deletedFolders = std::atoi(argv[index + 1]);
        else if (option == "--folder")
            parent = argv[index + 1];
    }
    // mkdtemp writes the final name into this string, so the contender paths can be derived from
    // it only after the call succeeds.
    std::string root = parent + "/kelvane-trash-bench-XXXXXX";
    if (::mkdtemp(root.data()) == nullptr) {
        fmt::print(stderr, "kelvane-trash-bench: cannot create a folder in {}\n", parent);
        return 2;
    }

    const Contender kelvane{"Kelvane (actions engine)", root + "/kelvane"};
    const Contender gio{"gio trash (xargs)", root + "/gio"};
    const Contender trashPut{"trash-put (xargs)", root + "/trash-put"};
    // Only this contender's paths are kept in memory, for the engine call and the trash-list
    // check; the other two are read from their list files.
    const std::vector<std::string> moved = makeTree(kelvane, files);
    makeTree(gio, files);
    makeTree(trashPut, files);
    fmt::print("== moving {} files to the Trash ({} to a folder) in {}\n", files, filesPerFolder,
               root);

    // The recycler writes to the same data home that runTool later gives to trash-list, which is
    // what lets the listing verify these moves. One instance serves as both trash and workspace.
    const auto recycler = std::make_shared<FreedesktopTrashRecycler>(
        FreedesktopTrash(kelvane.dataHome(), MountTable::current(), ::geteuid()));
    const DefaultActionsEngine trashingEngine({.home = HomeDirectory(kelvane.home()),
                                               .trash = recycler,
                                               .workspace = recycler,
                                               .administratorRemoval = nullptr});
    ::sync();
    auto start = Clock::now();
    const CleanupResult trashing =
        trashingEngine.perform(CleanupActionKind::moveToTrash, moved, false);
    const double kelvaneSeconds = seconds(Clock::now() - start);
    // Counts whatever the engine didn't report as successful, so an item without an error message
    // still counts as a failure.
    const auto failures = static_cast<std::size_t>(moved.size()) -
                          static_cast<std::size_t>(trashing.successfulItemsCount);
    for (const std::string& message : trashing.errorMessages())
        fmt::print(stderr, "  {}\n", message);

    ::sync();
    start = Clock::now();
    // The time includes starting xargs and every gio process it launches, as it would in a shell.
    const ProcessResult gioRun = runTool(gio, {"xargs", "-0", "-a", gio.list(), "gio", "trash"});
    const double gioSeconds = seconds(Clock::now() - start);

    ::sync();
    start = Clock::now();
    const ProcessResult putRun =
        runTool(trashPut, {"xargs", "-0", "-a", trashPut.list(), "trash-put"});
    const double putSeconds = seconds(Clock::now() - start);

    // The figures are printed once all three runs are over, because each row is divided by the gio
    // time.
    printFigure(kelvane.name, files, kelvaneSeconds, gioSeconds);
    // A failed tool is marked in the table, but doesn't change the exit status.
    printFigure(gio.name + (gioRun.exitedWithSuccess() ? "" : " (failed)"), files, gioSeconds,
                gioSeconds);
    printFigure(trashPut.name + (putRun.exitedWithSuccess() ? "" : " (failed)"), files, putSeconds,
                gioSeconds);

    // Runs with the first contender's environment to read the trash the engine filled. If the tool
    // can't run or prints nothing, no path is found and the benchmark exits with 1.
    const ProcessResult listed = runTool(kelvane, {"trash-list"});
    const std::set<std::string> shown = listedPaths(listed.standardOutput);
    std::size_t found = 0;
    for (const std::string& path : moved)
        found += shown.contains(path) ? 1 : 0;
    fmt::print("  trash-list: {} of {} moved files listed with their original path; {} moves "
               "failed\n",
               found, moved.size(), failures);

    fmt::print("== deleting a folder of {} files in {} folders\n", deletedFiles, deletedFolders);
    const std::string engineTree = root + "/delete-kelvane";
    const std::string rmTree = root + "/delete-rm";
    makeDeletionTree(engineTree, deletedFiles, deletedFolders);
    makeDeletionTree(rmTree, deletedFiles, deletedFolders);
    // This engine gets no recycler, as the permanent deletion below is asked for without a trash
    // to fall back on.
    const DefaultActionsEngine engine({.home = HomeDirectory(kelvane.home()),
                                       .trash = nullptr,
                                       .workspace = nullptr,
                                       .administratorRemoval = nullptr});
    ::sync();
    start = Clock::now();
    const CleanupResult deletion =
        engine.perform(CleanupActionKind::deletePermanently, {engineTree}, false);
    const double engineSeconds = seconds(Clock::now() - start);
    ::sync();
    start = Clock::now();
    // The "--" ends the options, so the path can't be taken for one. The time includes starting
    // the process.
    const ProcessResult rmRun = runTool(kelvane, {"rm", "-rf", "--", rmTree});
    const double rmSeconds = seconds(Clock::now() - start);
    // The engine was handed one path, so success is a count of 1, not the number of files; the
    // folder must also be gone from disk.
    const bool deleted = deletion.successfulItemsCount == 1 && !std::filesystem::exists(engineTree);
    fmt::print("  {:<34} {:8.3f} s  {:5.2f} x rm -rf{}\n", "actions engine (deletePermanently)",
               engineSeconds, engineSeconds / rmSeconds, deleted ? "" : " (failed)");
    fmt::print("  {:<34} {:8.3f} s  {:5.2f} x rm -rf{}\n", "rm -rf", rmSeconds, 1.0,
               rmRun.exitedWithSuccess() ? "" : " (failed)");
    for (const std::string& message : deletion.errorMessages())
        fmt::print(stderr, "  {}\n", message);

    // The error_code overload doesn't throw on a file system error, so leftovers in the temporary
    // folder don't alter the result.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    // The status depends on the engine's moves, the trash-list check and the engine's deletion;
    // failures of gio, trash-put or rm show only in the printed rows.
    return found == moved.size() && failures == 0 && deleted ? 0 : 1;
}
