/*
 * Replaces the clipboard text through Qt, after a cast that yields null both without an
 * application and with a console-only one.
 */
#include "Kelvane/Core/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelvane {

void copyToDesktopClipboard(const std::string& text) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

} // namespace kelvane
