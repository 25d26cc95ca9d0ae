/*
 * Finds installed Flatpak applications by listing folders in each installation. Names from the
 * application folders and from the exported desktop entries pass through one IdentifierList, which
 * filters and merges them, so an application found in both places, or in two installations, is
 * returned once.
 */
#include "AppUninstaller/FlatpakInstallations.h"

#include "AppUninstaller/RemovedAppLeftoverMatching.h"
#include "AppUninstaller/VisibleFolderEntries.h"

#include <string_view>
#include <unordered_set>

namespace kelvane {
namespace {

constexpr std::string_view desktopEntryExtension = ".desktop";

// Collects identifiers in the order they were first added; the set only detects repeats, as its
// own order is unspecified.
class IdentifierList {
public:
    void add(std::string_view name) {
        // The form is checked first, so a rejected name never enters seen_.
        if (!hasBundleIdentifierForm(name) || !seen_.emplace(name).second)
            return;
        identifiers_.emplace_back(name);
    }
    // Moves the list out, so call it once, after the last add().
    std::vector<std::string> take() { return std::move(identifiers_); }

private:
    std::vector<std::string> identifiers_;
    std::unordered_set<std::string> seen_;
};

std::vector<std::string> entryNames(const std::string& folder) {
    return visibleFolderEntryNames(folder).value_or(std::vector<std::string>{});
}

} // namespace

std::vector<std::string> flatpakInstallationFolders(const std::string& homePath,
                                                    const std::string& systemInstallation) {
    return {homePath + "/.local/share/flatpak", systemInstallation};
}

std::vector<std::string>
installedFlatpakApplicationIDs(const std::vector<std::string>& installations) {
    IdentifierList identifiers;
    for (const std::string& installation : installations) {
        for (const std::string& name : entryNames(installation + "/app")) {
            // A plain file lying among the application folders is not an application.
            if (isFolder(installation + "/app/" + name))
                identifiers.add(name);
        }
        for (const std::string& name : entryNames(installation + "/exports/share/applications")) {
            std::string_view view = name;
            // The strict size comparison leaves at least one character of identifier:
            // "org.example.Notes.desktop" has 25 characters, and dropping the 8 of the extension
            // gives "org.example.Notes".
            if (view.ends_with(desktopEntryExtension) && view.size() > desktopEntryExtension.size())
                identifiers.add(view.substr(0, view.size() - desktopEntryExtension.size()));
        }
    }
    return identifiers.take();
}

} // namespace kelvane
