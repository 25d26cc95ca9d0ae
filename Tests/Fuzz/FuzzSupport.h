#pragma once

#include "Support/Json.h"
#include "Support/KelvaneError.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>

// What every fuzz target needs: a way to report a broken rule so that libFuzzer keeps the input,
// scratch folders, and a picture of the files of a store folder to compare before and after.
namespace kelvane::fuzz {

/// Reports the broken rule and aborts, so that libFuzzer saves the input as a crash.
[[noreturn]] inline void finding(const std::string& what) {
    std::fprintf(stderr, "\nFINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const std::string& rule) {
    if (!holds)
        finding(rule);
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The dynamic type and message of the exception being handled, for a finding.
inline std::string describeCurrentException() {
    try {
        throw;
    } catch (const KelvaneError& error) {
        return error.typeName() + ": " + error.what();
    } catch (const std::exception& error) {
        return std::string(typeid(error).name()) + ": " + error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

/// True when `text` decodes as a `Value` written in the stores' JSON form (ISO 8601 dates).
template <typename Value>
bool decodesAsStoredJson(std::string_view text) {
    try {
        (void)decodeJson<Value>(text, JsonDecoderOptions{.dateForm = JsonDateForm::iso8601});
        return true;
    } catch (const JsonDecodingError&) {
        return false;
    }
}

/// A fresh folder, in memory where /dev/shm is writable (every input writes and syncs files),
/// removed with everything in it when the value goes away.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "kelvane-fuzz") {
        const std::string parent = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = parent + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            finding("cannot create a scratch folder under " + parent);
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

inline std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream)
        finding("cannot write " + path);
}

inline void copyFolder(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
    if (error)
        finding("cannot copy " + from + " to " + to + ": " + error.message());
}

/// Every regular file below a folder by its path relative to the folder, with its bytes.
/// Hidden files (the temporary siblings of atomic writes) are left out.
using FileTree = std::map<std::string, std::string>;

inline FileTree readFileTree(const std::string& root) {
    FileTree tree;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        if (!entry->is_regular_file() || entry->path().filename().string().starts_with("."))
            continue;
        tree.emplace(std::filesystem::relative(entry->path(), root).string(),
                     readFile(entry->path().string()));
    }
    return tree;
}

/// "<original>.corrupt-<digits>", maybe with "-<digits>" after it.
inline bool isCorruptCopyName(std::string_view name, std::string_view original) {
    const std::string stem = std::string(original) + ".corrupt-";
    if (!name.starts_with(stem))
        return false;
    std::string_view rest = name.substr(stem.size());
    const auto digitsEnd = [](std::string_view text) {
        std::size_t index = 0;
        while (index < text.size() && text[index] >= '0' && text[index] <= '9')
            ++index;
        return index;
    };
    std::size_t end = digitsEnd(rest);
    if (end == 0)
        return false;
    rest.remove_prefix(end);
    if (rest.empty())
        return true;
    if (rest.front() != '-')
        return false;
    rest.remove_prefix(1);
    end = digitsEnd(rest);
    return end > 0 && end == rest.size();
}

/// True when the file is still there with `bytes`, or was moved aside as corrupt with them.
inline bool keptOrMovedAside(const FileTree& after, const std::string& path,
                             const std::string& bytes) {
    if (const auto same = after.find(path); same != after.end() && same->second == bytes)
        return true;
    for (const auto& [candidate, contents] : after) {
        if (contents == bytes && isCorruptCopyName(candidate, path))
            return true;
    }
    return false;
}

/// True when the file, or a copy of it moved aside as corrupt, is there.
inline bool presentOrMovedAside(const FileTree& after, const std::string& path) {
    if (after.contains(path))
        return true;
    for (const auto& entry : after) {
        if (isCorruptCopyName(entry.first, path))
            return true;
    }
    return false;
}

} // namespace kelvane::fuzz
