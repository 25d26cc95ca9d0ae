#include "Kelvane/Core/DesktopSaveFilePicker.h"

#include "Kelvane/Core/DesktopFileDialogs.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QList>

namespace kelvane {
namespace {

// The portal's filter type a(sa(us)): a label and its patterns, 0 for a glob, 1 for a MIME type.
using PortalFilterPattern = std::pair<uint, QString>;
struct PortalFilter {
    QString name;
    QList<PortalFilterPattern> patterns;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter) {
    argument.beginStructure();
    argument << filter.name;
    argument.beginArray(qMetaTypeId<PortalFilterPattern>());
    for (const auto& [kind, pattern] : filter.patterns) {
        argument.beginStructure();
        argument << kind << pattern;
        argument.endStructure();
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter) {
    argument.beginStructure();
    argument >> filter.name;
    argument.beginArray();
    filter.patterns.clear();
    while (!argument.atEnd()) {
        PortalFilterPattern pattern;
        argument.beginStructure();
        argument >> pattern.first >> pattern.second;
        argument.endStructure();
        filter.patterns.append(pattern);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace kelvane

Q_DECLARE_METATYPE(kelvane::PortalFilter)

namespace kelvane {
namespace {

QVariant filtersOption(const SaveFilePickerRequest& request) {
    qDBusRegisterMetaType<PortalFilterPattern>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
    const PortalFilter filter{QString::fromStdString(request.filterName),
                              {{0U, QString::fromStdString(request.pattern)},
                               {1U, QString::fromStdString(request.mimeType)}}};
    return QVariant::fromValue(QList<PortalFilter>{filter});
}

std::optional<std::optional<std::string>>
chooseThroughPortal(const SaveFilePickerRequest& request) {
    const QVariantMap options{
        {QStringLiteral("current_name"), QString::fromStdString(request.proposedName)},
        {QStringLiteral("modal"), true},
        {QStringLiteral("filters"), filtersOption(request)}};
    const auto chosen = askFileChooserPortal(QStringLiteral("SaveFile"),
                                             QString::fromStdString(request.title), options);
    if (!chosen)
        return std::nullopt;
    if (!*chosen)
        return std::optional<std::string>();
    return std::optional<std::string>(chosen->value().toStdString());
}

std::optional<std::string> chooseThroughQuickDialog(const SaveFilePickerRequest& request) {
    const std::optional<QUrl> chosen = runQuickFileDialog(
        "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }\n", "selectedFile",
        [&](QObject& dialog) {
            dialog.setProperty("title", QString::fromStdString(request.title));
            dialog.setProperty("nameFilters",
                               QStringList{QString::fromStdString(request.filterName + " (" +
                                                                  request.pattern + ")")});
            dialog.setProperty("selectedFile",
                               QUrl::fromLocalFile(QString::fromStdString(request.proposedName)));
        });
    if (!chosen)
        return std::nullopt;
    return chosen->toString(QUrl::FullyEncoded).toStdString();
}

} // namespace

std::optional<std::string>
DesktopSaveFilePicker::chooseSaveFile(const SaveFilePickerRequest& request) {
    if (std::optional<std::optional<std::string>> chosen = chooseThroughPortal(request))
        return *chosen;
    return chooseThroughQuickDialog(request);
}

} // namespace kelvane
