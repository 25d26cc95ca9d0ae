/*
 * Asks where to save a file and returns the answer as a URI, from the desktop portal if it can be
 * asked and otherwise from Qt's dialog. The portal takes its file filter as a nested D-Bus
 * structure, so a small type with its own streaming operators is registered with Qt before the
 * call. Start folders are kept per file pattern in the shared DialogStartFolders: read before the
 * dialog opens and updated after a choice.
 */
#include "Kelvane/Core/DesktopSaveFilePicker.h"

#include "Kelvane/Core/DialogStartFolders.h"
#include "Support/Paths.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QFileDialog>
#include <QList>
#include <QUrl>

namespace kelvane {
namespace {

// The portal's filter type a(sa(us)): a label and its patterns, 0 for a glob, 1 for a MIME type.
using PortalFilterPattern = std::pair<uint, QString>;
// One entry of the portal's filter list. The order of the fields on the wire is set by the
// streaming operators below, not by this declaration.
struct PortalFilter {
    QString name;
    QList<PortalFilterPattern> patterns;
};

// The begin and end calls must nest exactly as in the signature a(sa(us)), of which this writes
// one element: a structure with the label, then an array of structures with kind and pattern.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter) {
    argument.beginStructure();
    argument << filter.name;
    // The element type is named explicitly so that the array has a signature even when it is
    // empty, as it is when Qt streams a default-made filter to work out the type's signature.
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

// Reads back in exactly the order written above; a change to one operator needs the same change in
// the other.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter) {
    argument.beginStructure();
    argument >> filter.name;
    argument.beginArray();
    // Makes the filter hold just what was read, even if the caller passes one that already has
    // patterns.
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

// The macro specializes a Qt template and has to stand at global scope, which is why the namespace
// is closed and reopened around it.
Q_DECLARE_METATYPE(kelvane::PortalFilter)

namespace kelvane {
namespace {

QVariant filtersOption(const SaveFilePickerRequest& request) {
    // Qt can send a custom type inside a variant only once it is registered with D-Bus, so this
    // comes before the value is built. The inner types are registered ahead of the list that
    // contains them.
    qDBusRegisterMetaType<PortalFilterPattern>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
    // Both patterns belong to a single filter, so a file matching either the glob or the MIME type
    // is shown.
    const PortalFilter filter{QString::fromStdString(request.filterName),
                              {{0U, QString::fromStdString(request.pattern)},
                               {1U, QString::fromStdString(request.mimeType)}}};
    return QVariant::fromValue(QList<PortalFilter>{filter});
}

// The file type's extension without its "*.", which the Qt dialog adds to a name typed
// without one.
QString extensionOf(const SaveFilePickerRequest& request) {
    // "*.csv" gives "csv"; a pattern such as "*" gives an empty string, and the dialog then adds
    // no suffix.
    const QString pattern = QString::fromStdString(request.pattern);
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
}

std::optional<std::optional<std::string>> chooseThroughPortal(QDBusConnection bus,
                                                              const SaveFilePickerRequest& request,
                                                              const std::string& startFolder) {
    const QVariantMap options{
        {QStringLiteral("current_name"), QString::fromStdString(request.proposedName)},
        {QStringLiteral("current_folder"), portalPathBytes(startFolder)},
        {QStringLiteral("modal"), true},
        {QStringLiteral("filters"), filtersOption(request)}};
    const auto chosen = askFileChooserPortal(std::move(bus), QStringLiteral("SaveFile"),
                                             QString::fromStdString(request.title), options);
    if (!chosen)
        return std::nullopt;
    if (!*chosen)
        return std::optional<std::string>();
    // The portal's URI is passed on unchanged, so unlike a picked folder the target need not be a
    // local file.
    return std::optional<std::string>(chosen->value().toStdString());
}

std::optional<std::string> chooseThroughQtDialog(const SaveFilePickerRequest& request,
                                                 const std::string& startFolder) {
    const std::optional<QString> chosen = runQtFileDialog([&](QFileDialog& dialog) {
        dialog.setWindowTitle(QString::fromStdString(request.title));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt reads the patterns from the parentheses: the name "CSV" with "*.csv" becomes "CSV
        // (*.csv)".
        dialog.setNameFilter(
            QString::fromStdString(request.filterName + " (" + request.pattern + ")"));
        dialog.setDefaultSuffix(extensionOf(request));
        dialog.setDirectory(QString::fromStdString(startFolder));
        dialog.selectFile(QString::fromStdString(request.proposedName));
    });
    if (!chosen)
        return std::nullopt;
    return QUrl::fromLocalFile(*chosen).toString(QUrl::FullyEncoded).toStdString();
}

} // namespace

DesktopSaveFilePicker::DesktopSaveFilePicker(std::shared_ptr<DialogStartFolders> folders,
                                             PortalBus bus)
    : folders_(std::move(folders)), bus_(std::move(bus)) {}

std::optional<std::string>
DesktopSaveFilePicker::chooseSaveFile(const SaveFilePickerRequest& request) {
    const std::string startFolder = folders_->startFolder(request.pattern);
    std::optional<std::optional<std::string>> viaPortal =
        chooseThroughPortal(bus_(), request, startFolder);
    const std::optional<std::string> chosen =
        viaPortal ? *viaPortal : chooseThroughQtDialog(request, startFolder);
    if (chosen)
        if (const std::optional<std::string> path = localPathOfFileUri(*chosen))
            folders_->remember(request.pattern, std::string(parentPath(*path)));
    return chosen;
}

} // namespace kelvane
