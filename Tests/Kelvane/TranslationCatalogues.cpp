/*
 * Finds the texts of the code by matching regular expressions against its source files, reads PO
 * files, and compares the two. A scan walks a folder and yields pairs of key and English with the
 * place they stand, or the keys a literal search cannot pair with a default; readCatalogue yields
 * the entries of one language. The fault functions take these results and return one message per
 * fault, empty when all is well, without touching any file. ICU supplies the plural rules, the
 * parse of plural messages and the word boundaries for scripts other than Latin.
 */
#include "Kelvane/TranslationCatalogues.h"

#include "Kelvane/SourceFiles.h"

#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/plurrule.h>
#include <unicode/regex.h>

#include <memory>
#include <regex>
#include <sstream>

namespace kelvane::testing {

namespace {

// Lower-case words joined by at least one dot: "workspace.reports" fits, "Reports" and
// "planted.family." do not. Callers match the whole string against it.
const std::regex& keyShape() {
    static const std::regex shape(R"([a-z][a-z0-9_]*(\.[a-z0-9_]+)+)");
    return shape;
}

// The text of a C++ string literal's body: escapes read as the compiler reads them, \uXXXX as
// UTF-8.
std::string unescapedLiteral(std::string_view body) {
    std::string text;
    for (std::size_t index = 0; index < body.size(); ++index) {
        // A backslash that ends the body has nothing to escape and is kept as it is.
        if (body[index] != '\\' || index + 1 == body.size()) {
            text.push_back(body[index]);
            continue;
        }
        const char escaped = body[++index];
        if (escaped == 'u' && index + 4 < body.size()) {
            const auto point = static_cast<UChar32>(
                std::stoul(std::string(body.substr(index + 1, 4)), nullptr, 16));
            icu::UnicodeString(point).toUTF8String(text);
            index += 4;
        } else if (escaped == 'n') {
            text.push_back('\n');
        } else if (escaped == 't') {
            text.push_back('\t');
        } else {
            // Any other escaped character stands for itself, which covers the quote and the
            // backslash.
            text.push_back(escaped);
        }
    }
    return text;
}

// Tells pairs that merely look like a key and its default from texts meant for the user. The
// position is the offset of the match in the source, needed to see which statement it belongs to.
bool isDiagnosticsText(const std::string& source, std::size_t position, const std::string& key,
                       const std::string& english) {
    // A list of file names ("package.json", "Cargo.toml") has the shape of a key and its text.
    static const std::regex fileName(R"([\w-]+\.[A-Za-z]+)");
    if (key.starts_with("runtime.") || key.starts_with("kelvane.") ||
        std::regex_match(english, keyShape()) || std::regex_match(english, fileName))
        return true;
    // A breadcrumb's fields: a key, then its category word ("state"), in one statement.
    const std::size_t breadcrumb = source.rfind("Breadcrumb", position);
    // The nearest "Breadcrumb" before the match counts only if no semicolon lies between them,
    // that is, if the statement is still open. The text must also be a single lower-case word, so
    // a real sentence in such a statement is kept.
    return breadcrumb != std::string::npos && source.find(';', breadcrumb) > position &&
           std::regex_match(english, std::regex("[a-z]+"));
}

// Adjacent string literals read as one, as the compiler joins them.
std::string joinedLiterals(const std::string& literals) {
    // The group is the body between the quotes. Whatever lies between two literals, such as a line
    // break or a u8 prefix, falls between matches and is left out.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::string joined;
    for (auto part = std::sregex_iterator(literals.begin(), literals.end(), literal);
         part != std::sregex_iterator(); ++part)
        joined += unescapedLiteral((*part)[1].str());
    return joined;
}

// Two passes over one file: first every key-shaped literal followed by a literal, whether in a
// call or in a table row, then the lookups whose key is itself a sentence.
void scanFile(const std::filesystem::path& path, std::vector<SourceText>& texts) {
    // The default sits in a lookahead, so a match ends with the key's closing quote and the next
    // literal can still be tried as a key. In "a.b", "c.d", "Text" the first pair is dropped
    // because "c.d" has the shape of a key, and then "c.d" is found with "Text".
    static const std::regex keyThenDefault(
        R"re("([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)"(?=\s*,\s*((?:(?:u8)?"(?:[^"\\\n]|\\.)*"\s*)+)))re");
    // A lookup whose key is a sentence of its own, as some screens' first keys are.
    static const std::regex sentenceKeyLookup(
        R"re(\b(?:localizedString|localizedText)\((?:\s*\w+\(\)\s*,)?\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+),\s*((?:(?:u8)?"(?:[^"\\\n]|\\.)*"\s*)+)\))re");
    static const std::regex placeholder(R"(%(\d+\$)?[-.0-9]*(ll|l)?[@diufsx%])");
    static const std::regex letter("[A-Za-z]");
    const std::string source = fileText(path);
    // Both patterns hold the default in their second group, so both passes can share this.
    const auto add = [&](const std::smatch& match, const std::string& key) {
        const std::string english = joinedLiterals(match[2]);
        const auto position = static_cast<std::size_t>(match.position());
        if (isDiagnosticsText(source, position, key, english))
            return;
        // Counts the line breaks before the match, plus one, as lines are numbered from 1. For a
        // call spread over lines this is the line the match starts on.
        const auto line = std::count(source.begin(), source.begin() + match.position(), '\n') + 1;
        texts.push_back({key, english, path.filename().string() + ":" + std::to_string(line)});
    };
    for (auto match = std::sregex_iterator(source.begin(), source.end(), keyThenDefault);
         match != std::sregex_iterator(); ++match)
        add(*match, (*match)[1]);
    for (auto match = std::sregex_iterator(source.begin(), source.end(), sentenceKeyLookup);
         match != std::sregex_iterator(); ++match) {
        const std::string key = joinedLiterals((*match)[1]);
        // Key-shaped keys were taken by the first pass and would be listed twice. A key with no
        // letter outside its placeholders, such as "+%lld", has no words to translate.
        if (!std::regex_match(key, keyShape()) &&
            std::regex_search(std::regex_replace(key, placeholder, ""), letter))
            add(*match, key);
    }
}

// Collects what scanFile cannot pair: prefixes whose key is completed at run time, and keys looked
// up with a default that is not a literal.
void scanHiddenKeysOfFile(const std::filesystem::path& path, HiddenKeys& hidden) {
    // "a.b." joined to a value: a plain literal, or one made a std::string first.
    static const std::regex builtFamily(R"re("([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+\.)"\s*\)?\s*\+)re");
    // The spaces are allowed for again inside the negative lookahead because the \s* before it can
    // give them back: in `, "Text"` it would then stop before the space, see no quote there, and
    // take a literal default for a detached one.
    static const std::regex detachedDefault(
        R"re(\b(?:localizedString|localizedText)\(\s*"([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)"\s*,\s*(?!\s*(?:u8)?"))re");
    const std::string source = fileText(path);
    const auto site = [&](const std::smatch& match) {
        const auto line = std::count(source.begin(), source.begin() + match.position(), '\n') + 1;
        return path.filename().string() + ":" + std::to_string(line);
    };
    // Families under "runtime." are left out, as scanFile leaves out the keys under that prefix.
    for (auto match = std::sregex_iterator(source.begin(), source.end(), builtFamily);
         match != std::sregex_iterator(); ++match)
        if (!(*match)[1].str().starts_with("runtime."))
            hidden.builtFamilies.push_back({(*match)[1], site(*match)});
    // Each place is kept, even for a key already found, so that every lookup can be named in a
    // fault.
    for (auto match = std::sregex_iterator(source.begin(), source.end(), detachedDefault);
         match != std::sregex_iterator(); ++match)
        hidden.detachedDefaults.push_back({(*match)[1], site(*match)});
}

// Calls the given function with each .cpp and .h file below the folder. The iterator throws when
// the folder cannot be opened and promises no order, so callers must not rely on the order of the
// results.
template <typename ScanFile>
void scanSourceFiles(const std::filesystem::path& folder, ScanFile scan) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if ((extension != ".cpp" && extension != ".h") ||
            entry.path().filename() == "SymbolIcons.cpp")
            continue;
        scan(entry.path());
    }
}

// Expects the text with both its quotes, as the patterns of readCatalogue capture it; anything
// shorter than two characters would make the length wrap round.
std::string unescapedPo(std::string_view quoted) {
    return unescapedLiteral(quoted.substr(1, quoted.size() - 2));
}

// The same kinds of placeholder, as many of each; in a plural message, where a language gives
// fewer forms than English and each form repeats the placeholders, the same kinds.
bool samePlaceholders(const std::string& english, const std::string& translation) {
    const auto englishKinds = placeholderKinds(english);
    const auto translatedKinds = placeholderKinds(translation);
    // The English alone decides which rule holds. If it has "%@" in each of two forms and the
    // Japanese in its single form, the counts are 2 and 1 but the kinds agree.
    if (pluralSelectors(english).empty())
        return englishKinds == translatedKinds;
    const auto kindsOf = [](const std::map<std::string, int>& kinds) {
        std::set<std::string> names;
        for (const auto& [kind, count] : kinds)
            names.insert(kind);
        return names;
    };
    return kindsOf(englishKinds) == kindsOf(translatedKinds);
}

// Names an entry in a fault: the key whole, the English cut after 60 bytes so that long messages
// stay readable.
std::string describe(const std::string& key, const std::string& english) {
    return "\"" + key + "\" (\"" + english.substr(0, 60) + (english.size() > 60 ? "…" : "") + "\")";
}

} // namespace

// The same pair is listed once for each place it stands in; catalogueFaults passes over the
// repeats.
std::vector<SourceText> scanSourceTexts(const std::filesystem::path& folder) {
    std::vector<SourceText> texts;
    scanSourceFiles(folder, [&](const std::filesystem::path& path) { scanFile(path, texts); });
    return texts;
}

HiddenKeys scanHiddenKeys(const std::filesystem::path& folder) {
    HiddenKeys hidden;
    scanSourceFiles(folder,
                    [&](const std::filesystem::path& path) { scanHiddenKeysOfFile(path, hidden); });
    return hidden;
}

std::vector<std::string>
hiddenKeyFaults(const HiddenKeys& hidden, const std::vector<SourceText>& texts,
                const std::map<std::string, std::vector<std::string>>& registeredFamilies) {
    // A key counts as literal when it was found with its default anywhere in the code, not only
    // beside the place that uses it.
    std::set<std::string> literalKeys;
    for (const SourceText& text : texts)
        literalKeys.insert(text.key);
    std::vector<std::string> faults;
    std::set<std::string> familiesChecked;
    for (const HiddenKey& built : hidden.builtFamilies) {
        const auto family = registeredFamilies.find(built.key);
        // The prefix must equal a registered one exactly. An unregistered family is reported for
        // every place that builds from it, since each place needs attention.
        if (family == registeredFamilies.end()) {
            faults.push_back("\"" + built.key + "…\" of " + built.site +
                             " builds its key at run time from a family no table lists");
            continue;
        }
        // A registered family is checked once however many places build from it, so its missing
        // members are reported with the first place found.
        if (!familiesChecked.insert(built.key).second)
            continue;
        for (const std::string& member : family->second)
            if (!literalKeys.contains(member))
                faults.push_back("\"" + member + "\", built at " + built.site +
                                 ", has no literal key and default in the code");
    }
    // A default kept elsewhere is accepted if some table pairs the same key with a literal, since
    // the scan then sees that text.
    for (const HiddenKey& detached : hidden.detachedDefaults)
        if (!literalKeys.contains(detached.key))
            faults.push_back("\"" + detached.key + "\" of " + detached.site +
                             " keeps its default away from its key");
    return faults;
}

// Reads line by line, gathering the fields of one entry until a blank line or the end of the file
// completes it. A line that fits no form becomes an error and reading goes on, so one call reports
// all such lines.
Catalogue readCatalogue(const std::filesystem::path& path, std::vector<std::string>& errors) {
    Catalogue catalogue;
    catalogue.language = path.stem().string();
    std::istringstream lines(fileText(path));
    std::map<std::string, std::string> fields;
    // The keyword read last, to which the quoted lines after it are added.
    std::string field;
    int lineNumber = 0;
    int entryLine = 0;
    const auto finishEntry = [&] {
        // Two blank lines in a row, or a block of comments alone, come here without a msgid and
        // make no entry.
        if (!fields.contains("msgid")) {
            fields.clear();
            return;
        }
        // By the PO convention the entry with an empty msgid and no context is the header, and its
        // translation holds the fields.
        if (fields["msgid"].empty() && !fields.contains("msgctxt")) {
            std::istringstream header(fields["msgstr"]);
            // One field per row: in "Language: ru" the colon is at 8 and the value starts at 10.
            // The value is taken from two past the colon, so a row must have the space after it.
            for (std::string row; std::getline(header, row);)
                if (const std::size_t colon = row.find(':'); colon != std::string::npos)
                    catalogue.header[row.substr(0, colon)] = row.substr(colon + 2);
        } else {
            // A missing msgctxt gives an empty key and a missing msgstr an empty translation,
            // which catalogueFaults treats as not translated.
            catalogue.entries.push_back(
                {fields["msgctxt"], fields["msgid"], fields["msgstr"], entryLine});
        }
        fields.clear();
    };
    // Each keyword must be followed by one space and its quoted text. The gettext plural keywords
    // "msgid_plural" and "msgstr[0]" do not fit and end as errors; plural forms are expected
    // inside the message, in ICU's syntax.
    static const std::regex keyword(R"re((msgctxt|msgid|msgstr) ("(?:[^"\\]|\\.)*")\s*)re");
    static const std::regex continuation(R"re(("(?:[^"\\]|\\.)*")\s*)re");
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        std::smatch match;
        if (line.empty()) {
            finishEntry();
        } else if (line.starts_with("#")) {
            // Obsolete entries, marked "#~", are passed over as comments too. A comment does not
            // end the entry it stands in.
            continue;
        } else if (std::regex_match(line, match, keyword)) {
            field = match[1];
            // An entry is placed at its first line: the msgctxt if it has one, otherwise the
            // msgid.
            if (field == "msgctxt" || (field == "msgid" && !fields.contains("msgctxt")))
                entryLine = lineNumber;
            fields[field] = unescapedPo(match[2].str());
        } else if (std::regex_match(line, match, continuation) && !field.empty()) {
            // Long texts are written as an empty string after the keyword and then one quoted
            // piece per line, so the pieces are joined without a separator.
            fields[field] += unescapedPo(match[1].str());
        } else {
            errors.push_back(path.filename().string() + ":" + std::to_string(lineNumber) +
                             ": cannot read \"" + line + "\"");
        }
    }
    // The last entry need not be followed by a blank line. If it was, the fields are empty and
    // this does nothing.
    finishEntry();
    return catalogue;
}

std::map<std::string, int> placeholderKinds(std::string_view text) {
    // "%%" is matched as a whole and then not counted; otherwise the second sign in "%%d" would be
    // read as the start of a "%d".
    static const std::regex placeholder(R"(%(?:\d+\$)?(?:\.\d+)?(lld|llu|ld|lu|lf|d|u|f|@|%))");
    std::map<std::string, int> kinds;
    // The regex iterators here work on a std::string, which has to live as long as the loop.
    const std::string owned(text);
    for (auto match = std::sregex_iterator(owned.begin(), owned.end(), placeholder);
         match != std::sregex_iterator(); ++match)
        if ((*match)[1] != "%")
            ++kinds[(*match)[1]];
    return kinds;
}

// Maps each plural argument to its selectors: "{count, plural, =1 {# file} other {# files}}" gives
// "count" with "=1" and "other". A text without a plural gives an empty map, which callers use as
// the test for one.
std::map<std::string, std::set<std::string>> pluralSelectors(std::string_view message) {
    static const std::regex pluralStart(R"(\{\s*(\w+)\s*,\s*plural\s*,)");
    std::map<std::string, std::set<std::string>> selectors;
    const std::string owned(message);
    // The search resumes after the head of the argument, not after its end, so a plural nested in
    // another's form is found as well.
    for (auto match = std::sregex_iterator(owned.begin(), owned.end(), pluralStart);
         match != std::sregex_iterator(); ++match) {
        // Two plurals over the same argument share one set.
        std::set<std::string>& found = selectors[(*match)[1]];
        std::size_t index = static_cast<std::size_t>(match->position() + match->length());
        // Selector, then its {…} block, until the argument's closing brace.
        while (index < owned.size()) {
            while (index < owned.size() && std::isspace(static_cast<unsigned char>(owned[index])))
                ++index;
            if (index >= owned.size() || owned[index] == '}')
                break;
            const std::size_t open = owned.find('{', index);
            if (open == std::string::npos)
                break;
            // The selector is all that stands before the brace, less the trailing blanks: "=1 "
            // becomes "=1".
            std::string selector = owned.substr(index, open - index);
            selector.erase(selector.find_last_not_of(" \t") + 1);
            found.insert(selector);
            int depth = 0;
            // Stops at the brace that closes the form: for "{# a {b}}" the depth goes 1, 2, 1, 0.
            // Nested blocks are thus skipped whole.
            for (index = open; index < owned.size(); ++index) {
                depth += owned[index] == '{' ? 1 : owned[index] == '}' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            // Steps over the closing brace to the next selector. If the form was never closed, the
            // index is already at the end and the outer loop finishes.
            ++index;
        }
    }
    return selectors;
}

// Finds the categories by asking ICU about real counts. "other" is there from the start because
// every ICU plural message must have it, and it is all that remains when the rules cannot be
// loaded.
std::set<std::string> pluralCategoriesNeeded(std::string_view language) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(
        icu::Locale::createCanonical(std::string(language).c_str()), status));
    std::set<std::string> categories{"other"};
    if (U_FAILURE(status))
        return categories;
    // Whole numbers up to 1000 only: a category a language keeps for fractions or for larger
    // numbers is not demanded of the translators.
    for (int count = 0; count <= 1000; ++count) {
        std::string category;
        rules->select(count).toUTF8String(category);
        categories.insert(category);
    }
    return categories;
}

// Compares in both directions: every text of the code must have a translated entry, and every
// entry must belong to a text of the code. Then each translated entry is held against its own
// English.
std::vector<std::string> catalogueFaults(const Catalogue& catalogue,
                                         const std::vector<SourceText>& texts) {
    std::vector<std::string> faults;
    const std::string& language = catalogue.language;
    // Entries go by key and English together, so changing a default in the code makes the old
    // entry unused and the new text missing. The pointers lead into the caller's catalogue, which
    // does not change meanwhile.
    std::map<std::pair<std::string, std::string>, const CatalogueEntry*> entries;
    for (const CatalogueEntry& entry : catalogue.entries)
        if (!entries.emplace(std::pair(entry.key, entry.english), &entry).second)
            faults.push_back(language + ": " + describe(entry.key, entry.english) +
                             " has two entries");
    std::set<std::pair<std::string, std::string>> used;
    for (const SourceText& text : texts) {
        const auto pair = std::pair(text.key, text.english);
        // Passes over repeated pairs, so a missing text is reported once, with the first place
        // found. The finished set also answers below whether an entry is used, so this loop has to
        // come first.
        if (!used.insert(pair).second)
            continue;
        const auto found = entries.find(pair);
        if (found == entries.end())
            faults.push_back(language + ": " + describe(text.key, text.english) + " of " +
                             text.site + " is missing");
        else if (found->second->translation.empty())
            faults.push_back(language + ": " + describe(text.key, text.english) +
                             " is not translated");
    }
    const std::set<std::string> needed = pluralCategoriesNeeded(language);
    for (const CatalogueEntry& entry : catalogue.entries) {
        const std::string name =
            language + ":" + std::to_string(entry.line) + ": " + describe(entry.key, entry.english);
        if (!used.contains({entry.key, entry.english}))
            faults.push_back(name + " is used by no code");
        // There is nothing to compare, and an empty translation of a text in use was already
        // reported above.
        if (entry.translation.empty())
            continue;
        if (!samePlaceholders(entry.english, entry.translation))
            faults.push_back(name + " has other placeholders than its English: \"" +
                             entry.translation + "\"");
        const auto englishPlurals = pluralSelectors(entry.english);
        if (englishPlurals.empty())
            continue;
        const auto translatedPlurals = pluralSelectors(entry.translation);
        for (const auto& [argument, selectors] : englishPlurals) {
            const auto translated = translatedPlurals.find(argument);
            if (translated == translatedPlurals.end()) {
                faults.push_back(name + " lacks the plural argument \"" + argument + "\"");
                continue;
            }
            // A count the English words alike for every number ("{done, plural, other {#}}")
            // needs no forms of its own.
            if (selectors.size() < 2)
                continue;
            // Only the category's own name counts: a translation with "=1" and "other" still lacks
            // "one" in German.
            for (const std::string& category : needed)
                if (!translated->second.contains(category))
                    faults.push_back(name + " lacks the plural form \"" + category + "\" of \"" +
                                     argument + "\"");
        }
        // Only entries whose English has a plural get this far, so braces in plain texts are never
        // parsed as a message. The parse finds what the selector search lets pass, such as an
        // argument left unclosed.
        UErrorCode status = U_ZERO_ERROR;
        const icu::MessageFormat format(icu::UnicodeString::fromUTF8(entry.translation),
                                        icu::Locale::createCanonical(language.c_str()), status);
        if (U_FAILURE(status))
            faults.push_back(name + " is no valid plural message: \"" + entry.translation + "\"");
    }
    return faults;
}

// Takes the single word after the label on the first line that has it: "Form of address: formal"
// gives "formal". A missing file and a missing line both give an empty string.
std::string glossaryFormOfAddress(const std::filesystem::path& path) {
    static const std::regex line(R"(^Form of address: (\w+))");
    std::istringstream lines(fileText(path));
    for (std::string text; std::getline(lines, text);)
        if (std::smatch match; std::regex_search(text, match, line))
            return match[1];
    return {};
}

namespace {

// The informal forms of each language that has a formal one: pronouns and possessives, and the
// imperatives that open an instruction.
std::string_view informalForms(std::string_view language) {
    // The imperatives count only at the start of the text, after a closing mark or after a comma,
    // as in a sentence whose condition comes first. Matching ignores case, so the capitals here do
    // not narrow it.
    if (language == "de")
        return R"(\b(du|dich|dir|dein|deine|deinen|deinem|deiner|deines)\b|(^|[.:;!?]\s+|,\s+)(Öffne|Wähle|)"
               R"(Prüfe|Entferne|Lass|Starte|Klicke|Nutze|Verwende|Behalte|Markiere|Gib|Schließe|)"
               R"(Warte|Versuche|Wiederhole|Aktiviere|Bestätige|Überprüfe|Führe|Erteile|Verschiebe|)"
               R"(Lösche|Erlaube|Wechsle)\b)";
    // Spanish imperatives such as "Usa" or "Cambia" are spelled like the third person, so they
    // count only where a sentence opens. No space is required before them, since they may follow
    // "¿" or "¡" directly.
    if (language == "es")
        return R"(\b(tu|tus|te|ti|tú|contigo|quieres|quieras|puedes|necesitas|tienes|trabajas|)"
               R"(depuras|dependes|conectas)\b|(^|[.:;!?¿¡]\s*)(Revisa|Selecciona|Elige|Abre|Deja|)"
               R"(Desmarca|Espera|Empieza|Detén|Conserva|Usa|Cambia|Pulsa|Haz|Pon|Ten|Ejecuta|)"
               R"(Cámbialos|Asegúrate)\b)";
    // The last part catches the pronoun shortened before a vowel. No word boundary is asked for
    // after its apostrophe, as the next word follows at once.
    if (language == "fr")
        return R"(\b(tu|toi|ton|tes)\b|\bt’)";
    if (language == "nl")
        return R"(\b(je|jij|jou|jouw|jullie)\b)";
    if (language == "pt-BR")
        return R"(\b(tu|teu|tua|teus|tuas|contigo)\b)";
    if (language == "ru")
        return R"(\b(ты|тебя|тебе|тобой|твой|твоя|твоё|твои|твоих|твоим)\b)";
    // Chinese sets no spaces between words, so the character is searched without boundaries; the
    // formal "您" is a different character and does not match.
    if (language == "zh-Hans")
        return "你";
    // For other languages there are no forms to look for, and informalAddressFaults returns at
    // once.
    return {};
}

} // namespace

std::vector<std::string> informalAddressFaults(const Catalogue& catalogue,
                                               std::string_view formOfAddress) {
    const std::string_view forms = informalForms(catalogue.language);
    if (formOfAddress != "formal" || forms.empty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    // Unicode word boundaries, so that \b holds for Cyrillic words too; a pronoun may open a
    // sentence.
    const std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(std::string(forms)),
                                   UREGEX_UWORD | UREGEX_CASE_INSENSITIVE, status));
    // A pattern that does not compile is returned as a fault, because an empty list would read as
    // a catalogue without informal texts.
    if (U_FAILURE(status))
        return {catalogue.language + ": the informal forms are no valid pattern"};
    std::vector<std::string> faults;
    for (const CatalogueEntry& entry : catalogue.entries) {
        // The matcher refers to this string instead of copying it, so the string needs a name and
        // must outlive the matcher.
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(entry.translation);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
        // Only the first hit is taken, so an entry gives at most one fault.
        if (U_SUCCESS(status) && matcher->find()) {
            std::string found;
            // This is the whole match with the mark before an imperative, so for "erstellt. Warte"
            // the message quotes ". Warte".
            matcher->group(status).toUTF8String(found);
            faults.push_back(catalogue.language + ":" + std::to_string(entry.line) + ": " +
                             describe(entry.key, entry.english) + " speaks informally (\"" + found +
                             "\") where the glossary asks for the formal address: \"" +
                             entry.translation + "\"");
        }
    }
    return faults;
}

} // namespace kelvane::testing
