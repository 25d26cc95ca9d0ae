// The input as a Steam game manifest and as the client's list of libraries. The value scan must
// answer with text that lies between two quotes of the input; the manifests read from a scratch
// library must be complete and name an install folder that cannot leave the library; and the
// reading must leave every file as it was.

#include "AppUninstaller/SteamLibrary.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

void checkValueScan(std::string_view text) {
    for (const std::string_view key : {"appid", "name", "installdir"}) {
        const auto value = SteamLibrary::steamManifestValue(key, text);
        if (!value)
            continue;
        require(value->find('"') == std::string::npos, "a scanned value holds a quote");
        require(text.find("\"" + *value + "\"") != std::string_view::npos,
                "a scanned value is not quoted in the input");
    }
}

bool isDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void checkManifest(const SteamAppManifest& manifest, const std::vector<std::string>& libraries) {
    require(isDecimal(manifest.appID), "a manifest's application id is not decimal");
    require(!manifest.name.empty(), "a manifest without a name was read");
    const std::string& folder = manifest.installDir;
    require(!folder.empty() && folder != "." && folder != ".." &&
                folder.find_first_of("/:") == std::string::npos,
            "a manifest's install folder can leave its library: " + folder);
    require(std::find(libraries.begin(), libraries.end(), manifest.steamAppsPath) !=
                libraries.end(),
            "a manifest names a library that was not listed");
}

void checkLibraryReading(std::string_view bytes) {
    const ScratchFolder folder("kelvane-fuzz-steam");
    const std::string library = folder.path() + "/Library/Application Support/Steam/steamapps";
    std::filesystem::create_directories(library);
    writeFile(library + "/appmanifest_1.acf", bytes);
    writeFile(library + "/libraryfolders.vdf", bytes);
    const FileTree before = readFileTree(folder.path());

    std::vector<std::string> libraries;
    std::vector<SteamAppManifest> manifests;
    try {
        libraries = SteamLibrary::steamAppsDirectories(folder.path());
        manifests = SteamLibrary::steamAppManifests(folder.path());
    } catch (...) {
        finding("reading the Steam libraries threw " + describeCurrentException());
    }
    require(!libraries.empty() && libraries.front() == library,
            "the default library is not listed first");
    for (const SteamAppManifest& manifest : manifests)
        checkManifest(manifest, libraries);
    require(readFileTree(folder.path()) == before, "reading the Steam libraries changed a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    checkValueScan(bytes);
    if (const auto appID = SteamLibrary::steamRunAppID(bytes))
        require(isDecimal(*appID), "a run link's application id is not decimal");
    checkLibraryReading(bytes);
    return 0;
}
