#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>
#include <optional>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// Qt's own texts, such as the labels and buttons of its file dialogs, in the interface
/// language: the Qt catalogue of that language from `folder` is installed on the application
/// and replaced at every change of language. English, or a language whose catalogue is not
/// installed, leaves Qt's English texts.
class QtDialogTranslation {
public:
    explicit QtDialogTranslation(LocalizationLookup& lookup, QString folder = installedFolder());
    ~QtDialogTranslation();
    QtDialogTranslation(const QtDialogTranslation&) = delete;
    QtDialogTranslation& operator=(const QtDialogTranslation&) = delete;

    /// Where the system keeps Qt's translations.
    static QString installedFolder();

    /// The name of Qt's catalogue for an interface language code ("qtbase_de", "qtbase_pt_BR",
    /// "qtbase_zh_CN"); none for English, whose texts Qt has built in.
    static std::optional<QString> catalogueName(std::string_view languageCode);

    /// Whether a catalogue is installed now.
    bool isInstalled() const { return installed_; }

private:
    void apply();

    LocalizationLookup& lookup_;
    QString folder_;
    // Receives the queued changes of language; they die with it.
    QObject context_;
    QTranslator translator_;
    bool installed_ = false;
    int observerID_;
};

} // namespace kelvane
