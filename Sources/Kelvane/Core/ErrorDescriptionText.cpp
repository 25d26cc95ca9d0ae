/*
 * Turns a caught or stored error into a sentence in the interface language. The error is thrown
 * again so that its type picks the wording: types that carry a path or a key are worded by a
 * helper or by their own text, and the rest fall back to their own description. Each sentence
 * comes from the lookup, which is given the English default next to the key, and is then filled in
 * with the locale of that same lookup.
 */
#include "Kelvane/Core/ErrorDescriptionText.h"

#include "Kelvane/Core/KeyedTextError.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/SystemErrorText.h"
#include "Platform/AppDirectories.h"
#include "Support/FileSystemError.h"
#include "Support/KelvaneError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/UnreadableStoreFileError.h"

#include <cerrno>
#include <string_view>

namespace kelvane {
namespace {

// Each reason has a whole sentence of its own, so that a translation can order its words freely.
// The first two also take the error number's text; a symbolic link or a foreign owner is explained
// by the path alone.
std::string privateFolderText(const AppDirectoriesError& error, LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    switch (error.reason()) {
    case AppDirectoriesError::Reason::cannotCreate:
        return formatString(lookup.localizedString("error.private_folder.cannot_create",
                                                   "Kelvane's private folder %@ cannot be "
                                                   "created: %@."),
                            locale, error.path(), systemErrorText(lookup, error.errorNumber()));
    case AppDirectoriesError::Reason::notADirectory:
        return formatString(lookup.localizedString("error.private_folder.not_a_folder",
                                                   "Kelvane's private folder %@ cannot be "
                                                   "opened as a folder: %@."),
                            locale, error.path(), systemErrorText(lookup, error.errorNumber()));
    case AppDirectoriesError::Reason::symbolicLink:
        return formatString(lookup.localizedString("error.private_folder.symbolic_link",
                                                   "Kelvane's private folder %@ is a symbolic "
                                                   "link, which Kelvane does not follow."),
                            locale, error.path());
    case AppDirectoriesError::Reason::foreignOwner:
        return formatString(lookup.localizedString("error.private_folder.foreign_owner",
                                                   "Kelvane's private folder %@ belongs to "
                                                   "another user."),
                            locale, error.path());
    }
    // Reached only if the reason is none of the four above; the switch has no default, which lets
    // a compiler warn when a new reason is not handled.
    return error.localizedDescription();
}

std::string fileSystemText(const FileSystemError& error, LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    // A full disk and a used-up quota read the same. The text names the parent folder, since that
    // is where room is lacking: for "/data/maps/a.json" it speaks of "/data/maps".
    if (error.errorNumber() == ENOSPC || error.errorNumber() == EDQUOT)
        return formatString(lookup.localizedString("error.file_system.no_space",
                                                   "There is not enough free space in %@."),
                            locale, std::string(parentPath(error.path())));
    return formatString(lookup.localizedString("error.file_system.failed", "%@ — %@."), locale,
                        error.path(), systemErrorText(lookup, error.errorNumber()));
}

std::string unreadableStoreFileText(const UnreadableStoreFileError& error,
                                    LocalizationLookup& lookup) {
    return formatString(lookup.localizedString("error.store.unreadable_file",
                                               "%@ can be neither read nor moved aside, so "
                                               "Kelvane does not write over it."),
                        lookup.interfaceLocale(), error.path());
}

} // namespace

// The error must not be null, as std::rethrow_exception needs an exception to throw. The first
// handler that matches wins, so one for a base class such as KelvaneError would have to stand
// after those for its derived classes.
std::string errorDescriptionText(const std::exception_ptr& error, LocalizationLookup& lookup) {
    try {
        std::rethrow_exception(error);
    } catch (const AppDirectoriesError& privateFolder) {
        return privateFolderText(privateFolder, lookup);
    } catch (const FileSystemError& fileSystem) {
        return fileSystemText(fileSystem, lookup);
    } catch (const UnreadableStoreFileError& unreadable) {
        return unreadableStoreFileText(unreadable, lookup);
    } catch (const KeyedTextError& keyed) {
        // Looked up again from the key, so the text follows the language in force now and not the
        // one in force when the error was made.
        return keyed.text().in(lookup);
    } catch (...) {
        return localizedDescription(error);
    }
}

std::string errorDescriptionText(const SaveFailure& failure, LocalizationLookup& lookup) {
    // The test also keeps a null error away from the overload above.
    return failure.error ? errorDescriptionText(failure.error, lookup) : failure.reason;
}

std::string withoutClosingFullStop(std::string description) {
    // The second stop is the ideographic one, which takes three bytes in UTF-8, hence the cut by
    // the stop's own size. The break limits the cut to one stop: "Wait.." becomes "Wait.".
    for (const std::string_view stop : {std::string_view("."), std::string_view("\u3002")}) {
        if (description.ends_with(stop)) {
            description.resize(description.size() - stop.size());
            break;
        }
    }
    return description;
}

} // namespace kelvane
