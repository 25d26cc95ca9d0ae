/*
 * Checks that presenters which already exist change their texts when the language is switched in
 * Settings. The test runs once per workspace presenter: it makes one, records its texts, switches
 * to Russian, makes a second one and compares the two property by property. Qt's meta-object
 * system supplies the properties, so new text properties are covered without being listed here.
 */
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/DiskAnalysis/ScanWorkspacePresenter.h"
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspacePresenter.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Integrations/IntegrationsViewPresenter.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/Reports/ReportsWorkspacePresenter.h"
#include "Kelvane/Settings/SettingsViewPresenter.h"
#include "Kelvane/Shell/RootShell/GlobalCollectorBarPresenter.h"
#include "Kelvane/Shell/RootShell/SystemDiskSpacePillPresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaProperty>
#include <map>

namespace kelvane {
namespace {

// Every text a presenter shows, by property: texts, lists of texts and maps of them.
std::map<std::string, QString> textsOf(const QObject& presenter) {
    std::map<std::string, QString> texts;
    const QMetaObject& meta = *presenter.metaObject();
    // Starts at the presenter class's own properties, leaving out inherited ones such as QObject's
    // objectName.
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty property = meta.property(index);
        const QVariant value = property.read(&presenter);
        // A text is filed under its property name, a list is joined with bars into one text, and
        // each map entry gets its own key, as in "property.key". Values of other types are
        // skipped.
        if (value.typeId() == QMetaType::QString)
            texts[property.name()] = value.toString();
        else if (value.typeId() == QMetaType::QStringList)
            texts[property.name()] = value.toStringList().join(u'|');
        else if (value.typeId() == QMetaType::QVariantMap)
            for (const auto& [key, text] : value.toMap().asKeyValueRange())
                texts[std::string(property.name()) + "." + key.toStdString()] = text.toString();
    }
    return texts;
}

// Hides the presenter's type behind a factory, so presenters of different classes can be values of
// one test suite.
struct Workspace {
    const char* name;
    std::function<std::unique_ptr<QObject>(ShellViewModel*)> make;
};

template <typename Presenter>
Workspace workspace(const char* name) {
    // The type lives on in the lambda's body, and its unique_ptr converts to one of QObject as
    // std::function returns it. The slices are set before the localization.
    return {name, [](ShellViewModel* viewModel) {
                auto presenter = std::make_unique<Presenter>();
                testing::setSlices(*presenter, viewModel);
                presenter->setLocalization(viewModel->localization());
                return presenter;
            }};
}

class LanguageSwitchTests : public ::testing::TestWithParam<Workspace> {};

// A presenter made before the switch shows, once the language is chosen in Settings, what one
// made after it shows, and at least one of its texts reads otherwise than before.
TEST_P(LanguageSwitchTests, APresenterOfEachWorkspaceRewordsWhenTheLanguageChanges) {
    // Built in the body because the suite's base carries the parameter alone. It is given the
    // installed catalogue, without which there would be no Russian texts to compare.
    testing::ViewModelFixture fixture(installedLocalizationCatalogue);
    const auto viewModel = fixture.makeViewModel();
    // Declared after the view model and so destroyed before it, which matters as the presenter
    // works on the view model's slices.
    const auto before = GetParam().make(viewModel.get());
    // Copied before the switch, since the same presenter is read again afterwards.
    const std::map<std::string, QString> english = textsOf(*before);

    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::ru);
    // Delivers change notifications that were queued, so the older presenter has had its chance to
    // update.
    QCoreApplication::processEvents();
    const auto after = GetParam().make(viewModel.get());
    const std::map<std::string, QString> russian = textsOf(*after);
    std::size_t changed = 0;
    for (const auto& [name, text] : textsOf(*before)) {
        // A property or map key missing from the new presenter makes at() throw, which also fails
        // the test.
        EXPECT_EQ(text, russian.at(name)) << GetParam().name << "." << name << " did not switch";
        // Counts the texts that really differ. Some may read alike in both languages, so one
        // change is enough, but none at all would mean the comparison had proved nothing.
        changed += text != english.at(name) ? 1 : 0;
    }
    EXPECT_GT(changed, 0u) << GetParam().name << ": no text reads otherwise in Russian";
}

// A presenter is covered once it is listed here. The label becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryWorkspace, LanguageSwitchTests,
    ::testing::Values(workspace<HomeDashboardPresenter>("Home"),
                      workspace<StorageCleanupWorkspacePresenter>("StorageCleanup"),
                      workspace<ScanWorkspacePresenter>("Scan"),
                      workspace<LargestListPresenter>("LargestItems"),
                      workspace<AppUninstallerWorkspacePresenter>("AppUninstaller"),
                      workspace<DevCleanupWorkspacePresenter>("DevCleanup"),
                      workspace<ReportsWorkspacePresenter>("Reports"),
                      workspace<IntegrationsViewPresenter>("Integrations"),
                      workspace<SettingsViewPresenter>("Settings"),
                      workspace<SystemDiskSpacePillPresenter>("DiskSpacePill"),
                      workspace<GlobalCollectorBarPresenter>("CollectorBar")),
    [](const auto& parameter) { return std::string(parameter.param.name); });

} // namespace
} // namespace kelvane
