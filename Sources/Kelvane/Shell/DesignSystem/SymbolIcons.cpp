/*
 * Translates the symbol names used by the views into icon names of the desktop's theme, by
 * searching a fixed table. Several symbols may share an icon, as "trash" and "trash.fill" do, so
 * an icon name does not lead back to one symbol. The array's size is written out and must grow
 * with each new entry: too small a number does not compile, and too large a one pads the table
 * with empty pairs that an empty name would match.
 */
#include "Kelvane/Shell/DesignSystem/SymbolIcons.h"

#include <array>
#include <string_view>
#include <utility>

namespace kelvane {

namespace {

// The one table from the symbol names the views use to icons of the desktop's theme.
constexpr std::array<std::pair<std::string_view, std::string_view>, 81> symbolIcons{{
    {"info.circle.fill", "dialog-information-symbolic"},
    {"checkmark.circle.fill", "emblem-ok-symbolic"},
    {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
    {"xmark.octagon.fill", "dialog-error-symbolic"},
    {"checkmark", "object-select-symbolic"},
    {"sun.max.fill", "weather-clear-symbolic"},
    {"moon.fill", "weather-clear-night-symbolic"},
    {"internaldrive.fill", "drive-harddisk-symbolic"},
    {"gauge.with.dots.needle.67percent", "power-profile-performance-symbolic"},
    {"doc.on.doc.fill", "edit-copy-symbolic"},
    {"xmark.app.fill", "application-x-executable-symbolic"},
    {"wrench.and.screwdriver.fill", "system-run-symbolic"},
    {"clock.arrow.trianglehead.counterclockwise.rotate.90", "document-open-recent-symbolic"},
    {"lock.shield", "security-high-symbolic"},
    {"puzzlepiece.extension.fill", "application-x-addon-symbolic"},
    {"gearshape.fill", "preferences-system-symbolic"},
    {"gearshape", "emblem-system-symbolic"},
    {"shippingbox.fill", "package-x-generic-symbolic"},
    {"broom.fill", "edit-clear-all-symbolic"},
    {"stop.fill", "media-playback-stop-symbolic"},
    {"sidebar.left", "sidebar-show-symbolic"},
    {"sidebar.right", "sidebar-show-right-symbolic"},
    {"trash", "user-trash-symbolic"},
    {"trash.fill", "user-trash-symbolic"},
    {"folder", "folder-symbolic"},
    {"folder.fill", "folder-symbolic"},
    {"xmark", "window-close-symbolic"},
    {"magnifyingglass", "system-search-symbolic"},
    {"star.leadinghalf.filled", "semi-starred-symbolic"},
    {"chevron.forward", "go-next-symbolic"},
    {"chevron.down", "pan-down-symbolic"},
    {"square.grid.3x3.topleft.filled", "view-app-grid-symbolic"},
    {"circle.dashed", "content-loading-symbolic"},
    {"square.dashed", "edit-select-all-symbolic"},
    {"cursorarrow.motionlines.click", "input-mouse-symbolic"},
    {"cursorarrow.motionlines", "input-mouse-symbolic"},
    {"cursorarrow.click", "input-mouse-symbolic"},
    {"arrow.down.right.and.arrow.up.left", "view-restore-symbolic"},
    {"arrowshape.turn.up.right.circle", "go-jump-symbolic"},
    {"line.3.horizontal.decrease.circle", "view-sort-descending-symbolic"},
    {"circle", "radio-symbolic"},
    {"arrow.forward.circle", "go-next-symbolic"},
    {"arrow.down.right.circle", "document-open-symbolic"},
    {"tray.full.fill", "user-bookmarks-symbolic"},
    {"tray.and.arrow.down.fill", "list-add-symbolic"},
    {"house", "user-home-symbolic"},
    {"scope", "find-location-symbolic"},
    {"play.fill", "media-playback-start-symbolic"},
    {"doc.text.magnifyingglass", "edit-find-symbolic"},
    {"house.fill", "user-home-symbolic"},
    {"hammer.fill", "applications-engineering-symbolic"},
    {"folder.fill.badge.plus", "folder-new-symbolic"},
    {"arrow.clockwise.circle", "view-refresh-symbolic"},
    {"dot.radiowaves.left.and.right", "network-transmit-receive-symbolic"},
    {"pause.circle.fill", "media-playback-pause-symbolic"},
    {"play.circle.fill", "media-playback-start-symbolic"},
    {"arrow.triangle.2.circlepath", "emblem-synchronizing-symbolic"},
    {"internaldrive", "drive-harddisk-symbolic"},
    {"arrow.up.right.square.fill", "send-to-symbolic"},
    {"square.grid.3x3.fill", "view-app-grid-symbolic"},
    {"square.grid.2x2.fill", "view-grid-symbolic"},
    {"doc", "text-x-generic-symbolic"},
    {"chart.pie", "x-office-spreadsheet-symbolic"},
    {"list.bullet.rectangle.portrait", "view-list-bullet-symbolic"},
    {"wrench.and.screwdriver", "system-run-symbolic"},
    {"xmark.app", "application-x-executable-symbolic"},
    {"plus.circle", "list-add-symbolic"},
    {"questionmark.folder", "dialog-question-symbolic"},
    {"ellipsis.circle", "view-more-symbolic"},
    {"chart.bar.doc.horizontal", "x-office-document-symbolic"},
    {"tray.2.fill", "user-bookmarks-symbolic"},
    {"arrow.down.doc", "go-down-symbolic"},
    {"arrow.down.doc.fill", "go-down-symbolic"},
    {"xmark.circle.fill", "window-close-symbolic"},
    {"app.badge.checkmark", "application-x-executable-symbolic"},
    {"archivebox", "package-x-generic-symbolic"},
    {"externaldrive.badge.timemachine", "drive-harddisk-symbolic"},
    {"folder.badge.questionmark", "dialog-question-symbolic"},
    {"lightbulb.fill", "dialog-information-symbolic"},
    {"shippingbox", "package-x-generic-symbolic"},
    {"sparkles", "starred-symbolic"},
}};

} // namespace

// Returns only a name and does not check that the current theme has such an icon. SymbolIcon
// passes the result to QIcon::fromTheme whenever its symbol changes.
QString themeIconName(const QString& symbolName) {
    // Holds the UTF-8 bytes for the whole search. The view below does not own them, so taking it
    // straight from the temporary result of toUtf8() would leave it dangling.
    const QByteArray name = symbolName.toUtf8();
    // The size is given so that the view needs no search for a terminating zero. The cast is there
    // because Qt's sizes are signed and the view's are not.
    const std::string_view wanted(name.constData(), static_cast<std::size_t>(name.size()));
    // Goes through the table in order and stops at the first match, so a second entry for the same
    // symbol would never be reached. The entries need no sorting.
    for (const auto& [symbol, icon] : symbolIcons) {
        // The whole name must match, including case: "folder.fill" does not stop at "folder" but
        // goes on to its own entry, and "Folder" matches neither. A variant of a symbol therefore
        // needs an entry of its own, even when it shares the icon.
        if (symbol == wanted)
            return QString::fromLatin1(icon.data(), static_cast<qsizetype>(icon.size()));
    }
    // A symbol without an entry gets the theme's sign for a missing image, so a forgotten or
    // misspelt name shows up in the view instead of leaving a gap.
    return QStringLiteral("image-missing-symbolic");
}

} // namespace kelvane
