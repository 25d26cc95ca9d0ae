// Creates a deterministic synthetic folder tree for the scanner benchmark: leaf folders spread
// over 20 top folders of 10 folders each, files of seeded, mostly small sizes, a few hard links
// and symbolic links, and names with spaces and non-ASCII letters.
#include "BenchmarkProgram.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kelvane {
namespace {

// Arguments are parsed first, then the root must turn out empty before anything is written. The
// run splits the file count over the leaf folders and gives each folder a consecutive range of
// file indexes, and a single writer creates the folders and files in that order. The indexes
// decide every name and place, while sizes come from one random sequence, so the order of creation
// is part of the result. While writing, the writer remembers some files as link targets, and it
// makes the links only after the last folder.
constexpr std::string_view usage = "usage: kelvane-make-tree DIR [--files N] [--folders M]";
constexpr std::int64_t topFolderCount = 20;
constexpr std::int64_t middleFolderCount = 10;
/// How many files get a hard link in another folder, and how many a symbolic link beside them.
constexpr std::int64_t hardLinkCount = 20;
constexpr std::int64_t symbolicLinkCount = 40;
// A fixed seed makes repeated runs draw the same sizes; changing it changes the tree and its total
// bytes.
constexpr std::uint64_t seed = 0x6b656c76616e65;

struct Arguments {
    std::string root;
    std::int64_t files = 200'000;
    std::int64_t folders = 20'000;
};

// Accepts the text only if from_chars consumes all of it, so "12k", an empty string and an
// overflowing number are all refused. Refusing 0 also matters to run, which divides by the folder
// count.
std::int64_t parseCount(std::string_view option, std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        throw UsageError(fmt::format("{} needs a positive whole number, not \"{}\"", option, text));
    return value;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--files" || argument == "--folders") {
            if (index + 1 == argc)
                throw UsageError(fmt::format("{} needs a value", argument));
            // Stepping the index here consumes the value, so in "--files --folders" the second
            // word is parsed as a number and refused.
            const std::int64_t value = parseCount(argument, argv[++index]);
            (argument == "--files" ? arguments.files : arguments.folders) = value;
        } else if (argument.starts_with("-") || !arguments.root.empty()) {
            throw UsageError(fmt::format("unexpected argument \"{}\"", argument));
        } else {
            arguments.root = argument;
        }
    }
    // An empty DIR argument also ends up here, because an empty root means that none was given.
    if (arguments.root.empty())
        throw UsageError("the folder to create is missing");
    return arguments;
}

/// Mostly small files: 5 % empty, 89 % up to 8 KiB, 5.9 % up to 64 KiB, 0.1 % up to 4 MiB,
/// each band spread evenly over the logarithm of the size.
class SizeGenerator {
public:
    SizeGenerator() : random_(seed) {}

    // Draws once to choose the band and, unless the file is empty, once more for the size within
    // it. Adding or removing a draw shifts the size of every later file.
    std::int64_t next() {
        const double band = unit_(random_);
        if (band < 0.05)
            return 0;
        if (band < 0.94)
            return logUniform(1, 8 << 10);
        if (band < 0.999)
            return logUniform(8 << 10, 64 << 10);
        return logUniform(64 << 10, 4 << 20);
    }

private:
    std::int64_t logUniform(double low, double high) {
        // Interpolates between the logarithms, so each doubling of size is equally likely. Between
        // 1 and 8192, a draw of 0.5 gives the square root of 8192, about 90.5, which is cut to 90
        // bytes.
        const double exponent = std::log(low) + unit_(random_) * (std::log(high) - std::log(low));
        return static_cast<std::int64_t>(std::exp(exponent));
    }

    std::mt19937_64 random_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

std::string topFolderName(std::int64_t index) {
    return index % 4 == 1 ? fmt::format("Projekt {:02}", index) : fmt::format("top-{:02}", index);
}

std::string middleFolderName(std::int64_t index) {
    static constexpr std::array<std::string_view, 3> stems{"mid", "Größe", "データ"};
    return fmt::format("{}-{}", stems[static_cast<std::size_t>(index) % stems.size()], index);
}

std::string leafFolderName(std::int64_t index) {
    return index % 7 == 3 ? fmt::format("Ordner {:03} été", index)
                          : fmt::format("leaf-{:03}", index);
}

// The index is part of every name, which keeps names unique in a folder. Six digits is a minimum
// width, so indexes from 1,000,000 on just get longer names.
std::string fileName(std::int64_t index) {
    switch (index % 10) {
    case 3:
        return fmt::format("résumé {:06}.txt", index);
    case 7:
        return fmt::format("naïve café {:06}.log", index);
    case 8:
        return fmt::format("写真 {:06}.jpg", index);
    default:
        return fmt::format("file-{:06}.dat", index);
    }
}

// Takes the reason from errno, so call it straight after the failed system call, before another
// call can overwrite it.
[[noreturn]] void fail(std::string_view what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), fmt::format("{} {}", what, path));
}

/// Spreads leaf `index` over the top and middle folders so that any count fills them evenly.
std::filesystem::path leafFolderPath(const std::filesystem::path& root, std::int64_t index) {
    // Treats the index as mixed-radix digits, so two indexes never share a path. Index 4321 gives
    // top 1, middle 216 % 10 = 6 and leaf 4321 / 200 = 21, hence "Projekt 01/mid-6/leaf-021".
    const std::int64_t top = index % topFolderCount;
    const std::int64_t middle = (index / topFolderCount) % middleFolderCount;
    const std::int64_t leaf = index / (topFolderCount * middleFolderCount);
    return root / topFolderName(top) / middleFolderName(middle) / leafFolderName(leaf);
}

// Call writeFolder for all folders first and writeLinks once at the end, since the links use the
// targets gathered on the way.
class TreeWriter {
public:
    // Integer division sets the spacing between link targets: 200,000 files give 10,000 for hard
    // links and 5,000 for symbolic ones. The lower bound of 1 avoids a modulo by zero; with so few
    // files every file becomes a target.
    TreeWriter(std::filesystem::path root, std::int64_t fileCount)
        : root_(std::move(root)),
          hardLinkInterval_(std::max<std::int64_t>(fileCount / hardLinkCount, 1)),
          symbolicLinkInterval_(std::max<std::int64_t>(fileCount / symbolicLinkCount, 1)) {}

    void writeFolder(const std::filesystem::path& folder, std::int64_t firstFile,
                     std::int64_t fileCount) {
        std::filesystem::create_directories(folder);
        ++leafFolders_;
        // Files are created relative to this descriptor, so the kernel need not resolve the whole
        // folder path for each one.
        const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory < 0)
            fail("cannot open", folder);
        for (std::int64_t index = firstFile; index < firstFile + fileCount; ++index)
            writeFile(directory, folder, index);
        ::close(directory);
    }

    /// Links made after every file exists, so a link may point into any folder.
    void writeLinks() {
        for (std::size_t index = 0; index < hardLinkTargets_.size(); ++index) {
            const auto& target = hardLinkTargets_[index];
            // Each link goes into the folder of the next target, and the last wraps round to the
            // first. A lone target gets its link in its own folder; the numbered link name keeps
            // the two apart.
            const auto& folder = hardLinkTargets_[(index + 1) % hardLinkTargets_.size()];
            const auto link = folder.parent_path() / fmt::format("hard link {}.dat", index);
            std::filesystem::create_hard_link(target, link);
        }
        for (std::size_t index = 0; index < symbolicLinkTargets_.size(); ++index) {
            const auto& target = symbolicLinkTargets_[index];
            // The link holds only the file name, which resolves from the link's own folder, so it
            // still works if the whole tree is moved.
            std::filesystem::create_symlink(target.filename(),
                                            target.parent_path() / fmt::format("link → {}", index));
        }
        if (!symbolicLinkTargets_.empty())
            std::filesystem::create_symlink("nowhere", root_ / "dangling link");
    }

    std::int64_t leafFolders() const { return leafFolders_; }
    std::int64_t totalBytes() const { return totalBytes_; }
    std::size_t hardLinks() const { return hardLinkTargets_.size(); }
    // Adds one for the dangling link, which has no entry among the targets.
    std::size_t symbolicLinks() const {
        return symbolicLinkTargets_.size() + (symbolicLinkTargets_.empty() ? 0 : 1);
    }

private:
    void writeFile(int directory, const std::filesystem::path& folder, std::int64_t index) {
        const std::string name = fileName(index);
        // O_EXCL makes an existing name an error, so a file is never silently overwritten.
        const int file =
            ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0)
            fail("cannot create", folder / name);
        const std::int64_t size = sizes_.next();
        writeContent(file, size, folder / name);
        ::close(file);
        // Counts the length of each file once; hard links add nothing to it.
        totalBytes_ += size;
        // Picks one file from the middle of each interval: with 10,000 these are 5,000, 15,000 and
        // so on. The symbolic links use a third of theirs, starting at 1,666 for an interval of
        // 5,000.
        if (index % hardLinkInterval_ == hardLinkInterval_ / 2)
            hardLinkTargets_.push_back(folder / name);
        if (index % symbolicLinkInterval_ == symbolicLinkInterval_ / 3)
            symbolicLinkTargets_.push_back(folder / name);
    }

    void writeContent(int file, std::int64_t size, const std::filesystem::path& path) {
        while (size > 0) {
            // The buffer holds 1 MiB, so larger files take several writes. Each starts at the
            // buffer's beginning, which is fine because all its bytes are equal.
            const auto chunk = static_cast<std::size_t>(
                std::min<std::int64_t>(size, static_cast<std::int64_t>(content_.size())));
            const ssize_t written = ::write(file, content_.data(), chunk);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                fail("cannot write", path);
            }
            // A write may store less than asked, so only the bytes really written are subtracted
            // and the loop goes on with the rest.
            size -= written;
        }
    }

    std::filesystem::path root_;
    std::int64_t hardLinkInterval_;
    std::int64_t symbolicLinkInterval_;
    SizeGenerator sizes_;
    // Allocated once and reused for every file.
    std::vector<char> content_ = std::vector<char>(1 << 20, 'k');
    std::vector<std::filesystem::path> hardLinkTargets_;
    std::vector<std::filesystem::path> symbolicLinkTargets_;
    std::int64_t leafFolders_ = 0;
    std::int64_t totalBytes_ = 0;
};

// An existing folder is accepted only if empty, so files from an earlier run cannot mix with the
// new tree.
void prepareRoot(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    if (!std::filesystem::is_empty(root))
        throw std::runtime_error(fmt::format("{} is not empty", root.string()));
}

// Returns only 0; failures found here leave as exceptions.
int run(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    const std::filesystem::path root = arguments.root;
    prepareRoot(root);
    TreeWriter writer(root, arguments.files);
    const std::int64_t filesPerFolder = arguments.files / arguments.folders;
    const std::int64_t foldersWithOneMore = arguments.files % arguments.folders;
    std::int64_t nextFile = 0;
    for (std::int64_t folder = 0; folder < arguments.folders; ++folder) {
        // The first folders take the remainder, one file each. With 7 files in 3 folders the
        // counts are 3, 2 and 2; with more folders than files the last ones are created empty.
        const std::int64_t count = filesPerFolder + (folder < foldersWithOneMore ? 1 : 0);
        writer.writeFolder(leafFolderPath(root, folder), nextFile, count);
        nextFile += count;
    }
    writer.writeLinks();
    fmt::print("created {} files ({} bytes) in {} leaf folders, {} hard links and {} symbolic "
               "links under {}\n",
               nextFile, writer.totalBytes(), writer.leafFolders(), writer.hardLinks(),
               writer.symbolicLinks(), root.string());
    return 0;
}

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    return kelvane::runBenchmarkProgram("kelvane-make-tree", kelvane::usage, argc, argv,
                                        kelvane::run);
}
