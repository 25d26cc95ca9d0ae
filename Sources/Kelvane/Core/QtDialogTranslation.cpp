/*
 * Keeps one translator in step with the interface language. The constructor applies the current
 * language, then registers an observer that queues apply() to the thread of context_. installed_
 * records whether the translator is on the application, so that apply() and the destructor know
 * whether to take it off.
 */
#include "Kelvane/Core/QtDialogTranslation.h"

#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationLookup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMetaObject>

namespace kelvane {

QtDialogTranslation::QtDialogTranslation(LocalizationLookup& lookup, QString folder)
    : lookup_(lookup), folder_(std::move(folder)) {
    apply();
    // The lookup may change language on any thread; Qt's translators belong to the main one.
    observerID_ = lookup_.addLanguageObserver([this] {
        QMetaObject::invokeMethod(
            &context_, [this] { apply(); }, Qt::QueuedConnection);
    });
}

QtDialogTranslation::~QtDialogTranslation() {
    // The observer captures this, so it is unregistered before the members go.
    lookup_.removeLanguageObserver(observerID_);
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

QString QtDialogTranslation::installedFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::optional<QString> QtDialogTranslation::catalogueName(std::string_view languageCode) {
    const std::optional<std::string> code = normalizedLanguageCode(languageCode);
    if (!code || *code == "en")
        return std::nullopt;
    // Qt names these two catalogues by language and territory with an underscore, so the code
    // cannot simply be appended as "de" is for "qtbase_de".
    if (*code == "pt-BR")
        return QStringLiteral("qtbase_pt_BR");
    if (*code == "zh-Hans")
        return QStringLiteral("qtbase_zh_CN");
    return QStringLiteral("qtbase_") + QString::fromStdString(*code);
}

void QtDialogTranslation::apply() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    const std::optional<QString> name = catalogueName(lookup_.interfaceLanguageIdentifier());
    // The chain stops at the first failure: without a name nothing is loaded, and installed_
    // becomes false.
    installed_ = name && translator_.load(*name, folder_) &&
                 QCoreApplication::installTranslator(&translator_);
}

} // namespace kelvane
