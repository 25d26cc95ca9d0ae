#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class QTranslator;

namespace kelvane {

/// The translated texts of one interface language. An entry is a key with the English text its
/// caller passes, so a key with several defaults has one entry per default.
class LocalizationCatalogue {
public:
    virtual ~LocalizationCatalogue() = default;
    /// The text of `key` whose English is `defaultText`; none when the catalogue has no such entry.
    virtual std::optional<std::string> text(std::string_view key,
                                            std::string_view defaultText) const = 0;
};

/// A catalogue without entries: every text is its caller's default.
const LocalizationCatalogue& emptyLocalizationCatalogue();

/// A catalogue compiled from a translator's file (a `.qm` written by `lrelease` from the
/// language's PO file, whose `msgctxt` is the key and `msgid` the English text).
class CompiledLocalizationCatalogue final : public LocalizationCatalogue {
public:
    /// The catalogue in `file`; none when the file is missing or no catalogue.
    static std::unique_ptr<CompiledLocalizationCatalogue> load(const std::filesystem::path& file);
    ~CompiledLocalizationCatalogue() override;

    std::optional<std::string> text(std::string_view key,
                                    std::string_view defaultText) const override;

private:
    explicit CompiledLocalizationCatalogue(std::unique_ptr<QTranslator> translator);

    std::unique_ptr<QTranslator> translator_;
};

/// The compiled catalogues in one folder, `<code>.qm` each, loaded on first use. A language
/// whose file is missing or unreadable has the empty catalogue. Safe from any thread.
class LocalizationCatalogueFolder {
public:
    explicit LocalizationCatalogueFolder(std::filesystem::path folder);

    const LocalizationCatalogue& catalogue(std::string_view code);

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<CompiledLocalizationCatalogue>, std::less<>> loaded_;
};

/// Where the application's catalogues are: `share/kelvane/translations` beside the folder of the
/// running executable when it has them (an installed or built application), else the build's own.
std::filesystem::path installedLocalizationCatalogueFolder();

/// The catalogue of an interface language code from the application's catalogue folder.
const LocalizationCatalogue& installedLocalizationCatalogue(std::string_view code);

} // namespace kelvane
