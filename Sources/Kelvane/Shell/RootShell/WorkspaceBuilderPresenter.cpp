/*
 * Turns the build spec of the current destination into Qt values that QML can bind to. The getters
 * cache nothing and work from the destination, folder and localization at each read, so the
 * signals wired in the constructor are what make bindings read again. Whether the view's file
 * exists decides both the component URL and whether a view may be resumed.
 */
#include "Kelvane/Shell/RootShell/WorkspaceBuilderPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Shell/RootShell/SidebarDestinations.h"
#include "Kelvane/Shell/RootShell/WorkspaceBuilder.h"

#include <QFile>

namespace kelvane {

namespace {

// Passes the size along because a string_view need not end in a null character.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QVariant toVariant(const WorkspaceValue& value) {
    return std::visit(
        [](const auto& held) -> QVariant {
            // QVariant has no conversion from std::string_view, so text becomes a QString; bool
            // and double keep their type.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string_view>)
                return text(held);
            else
                return held;
        },
        value);
}

} // namespace

WorkspaceBuilderPresenter::WorkspaceBuilderPresenter(QObject* parent) : QObject(parent) {
    for (const auto inputChanged : {&WorkspaceBuilderPresenter::destinationChanged,
                                    &WorkspaceBuilderPresenter::componentFolderChanged})
        connect(this, inputChanged, this, &WorkspaceBuilderPresenter::outputsChanged);
    // Title and summary depend on the destination too, so they follow every output change. The
    // link runs one way: a localization change emits textsChanged alone, and the view is not
    // rebuilt.
    connect(this, &WorkspaceBuilderPresenter::outputsChanged, this,
            &WorkspaceBuilderPresenter::textsChanged);
    connect(this, &WorkspaceBuilderPresenter::localizationChanged, this,
            &WorkspaceBuilderPresenter::textsChanged);
}

QString WorkspaceBuilderPresenter::viewName() const {
    return text(workspaceBuildSpec(destination()).viewName);
}

bool WorkspaceBuilderPresenter::isBuilt() const {
    return QFile::exists(componentPath());
}

QUrl WorkspaceBuilderPresenter::componentUrl() const {
    if (!isBuilt())
        return {};
    const QString path = componentPath();
    // A resource path needs the qrc scheme to be a URL: ":/qt/qml/Kelvane/SettingsView.qml"
    // becomes "qrc:/qt/qml/Kelvane/SettingsView.qml".
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

QVariantMap WorkspaceBuilderPresenter::initialProperties() const {
    const WorkspaceBuildSpec& spec = workspaceBuildSpec(destination());
    QVariantMap properties;
    // Initial state goes in second, so it would win over an input of the same name.
    for (const auto* values : {&spec.inputs, &spec.initialState}) {
        for (const WorkspaceInitialValue& value : *values)
            properties.insert(text(value.property), toVariant(value.value));
    }
    return properties;
}

bool WorkspaceBuilderPresenter::resumesWhereLeft() const {
    // False for a view without a file, even when its spec asks for resuming.
    return isBuilt() && workspaceBuildSpec(destination()).isResumedWhereLeft;
}

QVariantList WorkspaceBuilderPresenter::settingBindings() const {
    QVariantList bindings;
    for (const WorkspaceSettingBinding& binding : workspaceBuildSpec(destination()).settings)
        bindings.append(
            QVariantMap{{QStringLiteral("property"), text(binding.property)},
                        {QStringLiteral("key"), text(binding.key)},
                        {QStringLiteral("defaultValue"), toVariant(binding.defaultValue)}});
    return bindings;
}

QString WorkspaceBuilderPresenter::title() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(sidebarDestinationTitle(destination(), localization()->lookup()));
}

QString WorkspaceBuilderPresenter::summary() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(
        sidebarDestinationSummary(destination(), localization()->lookup()));
}

int WorkspaceBuilderPresenter::destinationCount() {
    // Counts the sidebar's own list, not the spec table; each destination in it needs a row there.
    return static_cast<int>(allSidebarDestinations.size());
}

QString WorkspaceBuilderPresenter::componentPath() const {
    return componentFolder() + QLatin1Char('/') + viewName() + QStringLiteral(".qml");
}

} // namespace kelvane
