#pragma once

#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Platform/FolderPicker.h"
#include "Platform/FreedesktopTrash.h"
#include "Platform/ItemRevealer.h"
#include "Platform/SaveFilePicker.h"
#include "Platform/SystemDiskSpace.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <unistd.h>

#include <QUrl>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A picker that records what it was asked and answers with `answer`.
class FakeFolderPicker : public FolderPicker {
public:
    std::optional<std::string> chooseFolder(const FolderPickerRequest& request) override {
        requests.push_back(request);
        return answer;
    }

    std::optional<std::string> answer;
    std::vector<FolderPickerRequest> requests;
};

/// A save dialog that records what it was asked and answers with `answer`; `whileOpen` runs
/// before it answers, as the user's clicks would in the dialog's nested event loop.
class FakeSaveFilePicker : public SaveFilePicker {
public:
    std::optional<std::string> chooseSaveFile(const SaveFilePickerRequest& request) override {
        requests.push_back(request);
        if (whileOpen)
            whileOpen();
        return answer;
    }

    std::optional<std::string> answer;
    std::function<void()> whileOpen;
    std::vector<SaveFilePickerRequest> requests;
};

/// A revealer that records the paths it was asked to show and answers true, or `revealAnswer`
/// for the items it reveals.
class RecordingItemRevealer : public ItemRevealer {
public:
    bool reveal(const std::string& path) override {
        revealedPaths.push_back(path);
        return revealAnswer;
    }
    bool showTrash(const std::string& trashFolder) override {
        shownTrashFolders.push_back(trashFolder);
        return true;
    }

    bool revealAnswer = true;
    std::vector<std::string> revealedPaths;
    std::vector<std::string> shownTrashFolders;
};

/// A view model over in-memory settings, a temporary home, a settable clock, a fake folder
/// picker, a recording revealer and a log sink that keeps the lines.
class ViewModelFixture {
public:
    explicit ViewModelFixture(LocalizationLookup::CatalogueSource tables = noLocalizationTable)
        : localization("en_US", std::move(tables)) {}

    std::unique_ptr<ShellViewModel> makeViewModel() {
        AppDirectories directories(HomeDirectory(home.path()), fakeEnvironment({}));
        AppContainer container = AppContainer::make({std::move(directories), settings, 4});
        if (adjustContainer)
            adjustContainer(container);
        ShellViewModel::Environment environment{&localization,
                                                {"en_US"},
                                                AppleDistributionChannel::direct,
                                                LogLevel::debug,
                                                [this](std::string_view line) {
                                                    // Scan tasks log from their own threads.
                                                    const std::lock_guard lock(logMutex);
                                                    logLines.emplace_back(line);
                                                }};
        environment.folderPicker = picker;
        environment.saveFilePicker = savePicker;
        environment.now = [this] { return now; };
        environment.volumeSpaceReader = volumeSpaceReader;
        environment.openUrl = [this](const QUrl& url) { openedUrls.push_back(url); };
        environment.itemRevealer = revealer;
        environment.trash = trash();
        // Never the port of the user's own endpoint.
        environment.mcpServerPort = 0;
        if (adjustEnvironment)
            adjustEnvironment(environment);
        return std::make_unique<ShellViewModel>(std::move(container), std::chrono::seconds(120),
                                                std::move(environment));
    }

    /// The fixture home's trash alone, never a trash of a mounted file system.
    std::shared_ptr<const FreedesktopTrash> trash() const {
        return std::make_shared<const FreedesktopTrash>(home.path() + "/.local/share", MountTable(),
                                                        ::geteuid());
    }

    /// Changes the container before the view model takes it, such as its scanner.
    std::function<void(AppContainer&)> adjustContainer;
    /// Changes what the view model takes besides the container, such as its providers.
    std::function<void(ShellViewModel::Environment&)> adjustEnvironment;
    TemporaryFolder home;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization;
    std::shared_ptr<FakeFolderPicker> picker = std::make_shared<FakeFolderPicker>();
    std::shared_ptr<FakeSaveFilePicker> savePicker = std::make_shared<FakeSaveFilePicker>();
    std::shared_ptr<RecordingItemRevealer> revealer = std::make_shared<RecordingItemRevealer>();
    Date now = Date(1000);
    VolumeSpaceReader volumeSpaceReader = readVolumeSpaceCounts;
    std::vector<QUrl> openedUrls;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

} // namespace kelvane::testing
