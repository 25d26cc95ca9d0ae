#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::testing {

/// A text the code passes to the lookup: its key and English default, and where it stands.
struct SourceText {
    std::string key;
    std::string english;
    std::string site;
};

/// The texts the sources under `folder` pass to the lookup, found by a scan of the C++ files:
/// every key-shaped string literal ("collector.status.empty") that is followed by a comma and
/// one or more adjacent string literals (the English default, "a" "b" read as "ab"). That is the
/// shape of every lookup call (`localizedString("k", "Text")`, `keyed("k", "Text")`, …) and of
/// every row of a table of keys (`{"k", "Text"}`); and every `localizedString` or `localizedText`
/// call whose literal key is a sentence rather than key-shaped (a key of mere placeholders,
/// "%@ · %@", has nothing to translate). Left out, because they are no interface text:
/// - the symbol table (`DesignSystem/SymbolIcons.cpp`), which maps symbol names to icon names;
/// - keys of diagnostics ("runtime.…", "kelvane.…") and any key whose "default" is itself
///   key-shaped, a file name (lists of project markers) or a lower-case single word of a
///   crash-report breadcrumb.
std::vector<SourceText> scanSourceTexts(const std::filesystem::path& folder);

/// A key the code builds at run time from a literal family ("dev_profile.title." + a name), or
/// looks up with a literal key whose English default stands elsewhere (a member, a variable):
/// texts the scan of literal pairs cannot see, so each must be accounted for otherwise.
struct HiddenKey {
    /// The family with its final dot, or the key whose default is kept away from it.
    std::string key;
    std::string site;
};

struct HiddenKeys {
    std::vector<HiddenKey> builtFamilies;
    std::vector<HiddenKey> detachedDefaults;
};

HiddenKeys scanHiddenKeys(const std::filesystem::path& folder);

/// Every hidden key `texts` does not account for: a family built at run time that is not among
/// `registeredFamilies` (family → its member keys, as the code makes them), a member of one that
/// no literal pair of the code holds, and a key whose default is kept away from it that no
/// literal pair holds either. Each fault names its site.
std::vector<std::string>
hiddenKeyFaults(const HiddenKeys& hidden, const std::vector<SourceText>& texts,
                const std::map<std::string, std::vector<std::string>>& registeredFamilies);

/// One entry of a PO file.
struct CatalogueEntry {
    std::string key;
    std::string english;
    std::string translation;
    int line = 0;
};

struct Catalogue {
    std::string language;
    std::map<std::string, std::string> header;
    std::vector<CatalogueEntry> entries;
};

/// The PO file at `path`, read as gettext writes it (msgctxt, msgid, msgstr, continued lines,
/// C escapes); `errors` names what it cannot read.
Catalogue readCatalogue(const std::filesystem::path& path, std::vector<std::string>& errors);

/// The placeholders of a format as kind and count: "%@ of %2$lld" gives {"@": 1, "lld": 1}.
std::map<std::string, int> placeholderKinds(std::string_view text);

/// The selectors of every plural argument of an ICU message: "{count, plural, one {#} other
/// {#}}" gives {"count": {"one", "other"}}; none for a text without plurals.
std::map<std::string, std::set<std::string>> pluralSelectors(std::string_view message);

/// The plural categories whole counts up to 1,000 take in `language` (CLDR rules, from ICU), the
/// categories a translated plural message must give.
std::set<std::string> pluralCategoriesNeeded(std::string_view language);

/// Every fault of `catalogue` against the code's `texts`, each naming its offender: a text the
/// code passes that the catalogue lacks or leaves untranslated, an entry no code uses, a
/// translation whose placeholders differ in kind or number from its English, a plural message
/// that lacks a category the language needs or is no valid message.
std::vector<std::string> catalogueFaults(const Catalogue& catalogue,
                                         const std::vector<SourceText>& texts);

/// The form of address the glossary at `path` asks for: the first word of its "Form of address:"
/// line ("formal", "polite"); empty when it names none.
std::string glossaryFormOfAddress(const std::filesystem::path& path);

/// Every entry of `catalogue` that speaks to the reader informally where `formOfAddress` is
/// "formal": du/dich/dein and du-imperatives, tú and its imperatives, tu/toi, je/jij, ты, 你.
std::vector<std::string> informalAddressFaults(const Catalogue& catalogue,
                                               std::string_view formOfAddress);

} // namespace kelvane::testing
