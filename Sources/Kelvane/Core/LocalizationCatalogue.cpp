/*
 * Finds, loads and reads the compiled translation files. installedLocalizationCatalogue asks one
 * static folder object, which loads a language's file at its first request and keeps the outcome.
 * A language without a usable file gets the shared empty catalogue, so callers always receive a
 * reference and fall back to their own default text.
 */
#include "Kelvane/Core/LocalizationCatalogue.h"

#include <QString>
#include <QTranslator>
#include <system_error>

namespace kelvane {

namespace {

class EmptyLocalizationCatalogue final : public LocalizationCatalogue {
public:
    std::optional<std::string> text(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
};

std::filesystem::path runningExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace

const LocalizationCatalogue& emptyLocalizationCatalogue() {
    static const EmptyLocalizationCatalogue empty;
    return empty;
}

CompiledLocalizationCatalogue::CompiledLocalizationCatalogue(
    std::unique_ptr<QTranslator> translator)
    : translator_(std::move(translator)) {}

// Defined here because destroying the unique_ptr needs the complete QTranslator, which the header
// only declares.
CompiledLocalizationCatalogue::~CompiledLocalizationCatalogue() = default;

std::unique_ptr<CompiledLocalizationCatalogue>
CompiledLocalizationCatalogue::load(const std::filesystem::path& file) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromStdString(file.string())))
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<CompiledLocalizationCatalogue>(
        new CompiledLocalizationCatalogue(std::move(translator)));
}

std::optional<std::string> CompiledLocalizationCatalogue::text(std::string_view key,
                                                               std::string_view defaultText) const {
    // lrelease files a PO entry without a context of its own under the empty context, with the
    // entry's msgctxt as its disambiguation.
    const std::string source(defaultText);
    const std::string disambiguation(key);
    // The views were copied because translate takes null-terminated strings. An empty result
    // counts as no entry, which lets the caller use its default.
    const QString translated = translator_->translate("", source.c_str(), disambiguation.c_str());
    if (translated.isEmpty())
        return std::nullopt;
    return translated.toStdString();
}

LocalizationCatalogueFolder::LocalizationCatalogueFolder(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

// The lock covers the load too, so two threads asking for a new language load its file once. The
// reference stays valid after unlocking: entries are never erased or replaced, and each catalogue
// sits behind its own pointer.
const LocalizationCatalogue& LocalizationCatalogueFolder::catalogue(std::string_view code) {
    const std::lock_guard lock(mutex_);
    auto found = loaded_.find(code);
    if (found == loaded_.end()) {
        const std::string name(code);
        // A failed load is stored as a null pointer, so a missing file is not tried again on later
        // calls.
        found = loaded_.emplace(name, CompiledLocalizationCatalogue::load(folder_ / (name + ".qm")))
                    .first;
    }
    if (found->second == nullptr)
        return emptyLocalizationCatalogue();
    return *found->second;
}

// An executable in /opt/app/bin gives /opt/app/share/kelvane/translations once the ".." is folded
// away.
std::filesystem::path installedLocalizationCatalogueFolder() {
    const std::filesystem::path beside =
        runningExecutableFolder() / ".." / "share" / "kelvane" / "translations";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error))
        return beside.lexically_normal();
    return KELVANE_BUILD_CATALOGUE_FOLDER;
}

const LocalizationCatalogue& installedLocalizationCatalogue(std::string_view code) {
    static LocalizationCatalogueFolder folder(installedLocalizationCatalogueFolder());
    return folder.catalogue(code);
}

} // namespace kelvane
