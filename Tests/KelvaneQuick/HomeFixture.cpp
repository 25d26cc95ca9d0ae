/*
 * Gives QML tests direct access to a view model's restore flag, its container's settings store and
 * the frame's selected destination.
 */
#include "KelvaneQuick/HomeFixture.h"

#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/RawEnum.h"

#include <string>

namespace kelvane::testing {

void HomeFixture::setRestored(ShellViewModel* viewModel, bool restored) const {
    viewModel->scan()->setHasRestoredLatestSessionFromStore(restored);
}

QString HomeFixture::storedSetting(ShellViewModel* viewModel, const QString& key) const {
    return QString::fromStdString(
        viewModel->container().settings->stringForKey(key.toStdString()).value_or(""));
}

void HomeFixture::storeSetting(ShellViewModel* viewModel, const QString& key,
                               const QString& value) const {
    // Writes to the settings store itself, not through a slice's setter.
    viewModel->container().settings->setString(key.toStdString(), value.toStdString());
}

QString HomeFixture::selectedDestination(ShellViewModel* viewModel) const {
    // The raw value becomes a std::string first, as `fromStdString` takes no other type.
    return QString::fromStdString(std::string(rawValue(viewModel->frame()->selectedDestination())));
}

} // namespace kelvane::testing
