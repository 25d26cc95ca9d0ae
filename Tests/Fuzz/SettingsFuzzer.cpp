// The input as a settings property list, and as the settings file of a store. Whatever the
// reader takes must be written back and read again to the same values; the store must start
// on any file, keep a readable one untouched, move an unreadable one aside with its bytes, and
// then persist a change that a new store reads back.

#include "FuzzSupport.h"
#include "Support/FileBackedSettings.h"
#include "Support/SettingsPropertyList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

constexpr std::string_view fileName = "com.kelvane.app.plist";

void discardLog(std::string_view) {}

std::optional<SettingsValue::Dictionary> readPropertyList(std::string_view text,
                                                          const std::string& what) {
    try {
        return SettingsPropertyList::fromXml(text);
    } catch (...) {
        finding(what + " threw " + describeCurrentException());
    }
}

std::string writePropertyList(const SettingsValue::Dictionary& values, const std::string& what) {
    try {
        return SettingsPropertyList::toXml(values);
    } catch (...) {
        finding(what + " threw " + describeCurrentException());
    }
}

/// Compared as their written text: a NaN read from the input equals nothing, not even itself.
void checkRoundTrip(const SettingsValue::Dictionary& values) {
    const std::string written = writePropertyList(values, "toXml of the values read");
    const auto again = readPropertyList(written, "fromXml of the values written");
    if (!again)
        finding("fromXml refuses what toXml wrote of the values it read:\n" + written);
    require(writePropertyList(*again, "toXml of the values read again") == written,
            "the values read back from toXml differ from those written:\n" + written);
}

std::unique_ptr<FileBackedSettings> openSettings(const std::string& path) {
    try {
        return std::make_unique<FileBackedSettings>(path, discardLog);
    } catch (...) {
        finding("FileBackedSettings threw " + describeCurrentException());
    }
}

void checkFileBackedSettings(std::string_view bytes, bool isReadable) {
    const ScratchFolder folder("kelvane-fuzz-settings");
    const std::string path = folder.path() + "/" + std::string(fileName);
    writeFile(path, bytes);
    const auto settings = openSettings(path);
    require(settings->isPersisting(), "the store does not persist after reading the file");

    const FileTree files = readFileTree(folder.path());
    if (isReadable) {
        require(files.size() == 1 && files.contains(std::string(fileName)),
                "a readable settings file was moved or copied");
        require(files.begin()->second == bytes, "a readable settings file was changed");
    } else {
        require(!files.contains(std::string(fileName)),
                "an unreadable settings file was left in place");
        require(keptOrMovedAside(files, std::string(fileName), std::string(bytes)),
                "an unreadable settings file was not moved aside with its bytes");
    }

    settings->setString("fuzz.written", "after the file was read");
    SettingsValue::Dictionary expected = settings->allValues();
    const auto reopened = openSettings(path);
    require(writePropertyList(reopened->allValues(), "toXml of the reopened values") ==
                writePropertyList(expected, "toXml of the changed values"),
            "a new store reads other values than the store wrote");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    const auto values = readPropertyList(bytes, "fromXml");
    if (values)
        checkRoundTrip(*values);
    checkFileBackedSettings(bytes, values.has_value());
    return 0;
}
