#pragma once

#include "Kelvane/Core/QmlReadable.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace kelvane {

class LocalizationLookup;

/// How a stored text is worded: called now and again after every change of the interface
/// language, so it reads its words and its number and date formats from the lookup each time it
/// runs, and captures only the values it words (counts, byte sizes, paths, an error's own text),
/// never a text or a locale made before. A recipe for a QString may return a std::string.
template <typename Value>
class TextRecipe {
public:
    template <typename Words,
              typename = std::enable_if_t<std::is_invocable_v<Words&> &&
                                          !std::is_same_v<std::decay_t<Words>, TextRecipe>>>
    TextRecipe(Words words) // NOLINT(google-explicit-constructor): a lambda is the recipe
        : words_([words = std::move(words)]() mutable { return wordedValue(words()); }) {}

    Value operator()() const { return words_(); }

private:
    template <typename Result>
    static Value wordedValue(Result&& result) {
        if constexpr (std::is_convertible_v<Result, Value>)
            return Value(std::forward<Result>(result));
        else
            return Value(QString::fromStdString(result));
    }

    std::function<Value()> words_;
};

/// The recipes of the texts a view-model slice stores (status lines, banners, result lines,
/// warnings), so that a text made before a change of the interface language reads in the new
/// language afterwards, its numbers formatted for the new locale. A member declared with
/// KELVANE_WORDED_PROPERTY or KELVANE_WORDED_STATE keeps the recipe it was last given until it is
/// written a finished value or another recipe.
///
/// Main thread only: the recipes run on the thread that changes the interface language, which is
/// the main thread in the application. The lookup must outlive it.
class WordedTexts {
public:
    explicit WordedTexts(LocalizationLookup& lookup);
    ~WordedTexts();
    WordedTexts(const WordedTexts&) = delete;
    WordedTexts& operator=(const WordedTexts&) = delete;

    /// Keeps `recipe` for `member`, whose text the caller has just written from it: after every
    /// change of the interface language `rewrite` writes the recipe's new text.
    template <typename Value>
    void keep(const void* member, TextRecipe<Value> recipe,
              std::function<void(const Value&)> rewrite) {
        recipes_.insert_or_assign(member, [recipe = std::move(recipe),
                                           rewrite = std::move(rewrite)] { rewrite(recipe()); });
    }
    /// `member` was written a finished value: its recipe no longer holds.
    void forget(const void* member) { recipes_.erase(member); }

    /// Words every kept recipe again and writes the result.
    void wordAgain();

private:
    LocalizationLookup& lookup_;
    int observerID_;
    std::unordered_map<const void*, std::function<void()>> recipes_;
};

} // namespace kelvane

// Declares a stored text of a view-model QObject as KELVANE_PROPERTY does (Q_PROPERTY, getter,
// setter, change signal, storage), with a second setter that takes a TextRecipe: the member is
// worded now and again after every change of the interface language, until it is written a
// finished value. The class holds a `kelvane::WordedTexts wordedTexts_`.
//
//   setCleanupStatusMessage([this, count] { return pluralText(localization_, …, count); });
#define KELVANE_WORDED_PROPERTY(Type, name, setter)                                                \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                              \
    static_assert(::kelvane::isQmlReadable<Type>,                                                  \
                  #name " is not a type QML reads: declare it with KELVANE_WORDED_STATE");         \
    KELVANE_WORDED_MEMBER(Type, name, setter)

// KELVANE_WORDED_PROPERTY for a member that only C++ reads (no Q_PROPERTY).
#define KELVANE_WORDED_STATE(Type, name, setter) KELVANE_WORDED_MEMBER(Type, name, setter)

#define KELVANE_WORDED_MEMBER(Type, name, setter)                                                  \
public:                                                                                            \
    Type const& name() const {                                                                     \
        return name##_;                                                                            \
    }                                                                                              \
    void setter(Type const& value) {                                                               \
        wordedTexts_.forget(&name##_);                                                             \
        name##Write(value);                                                                        \
    }                                                                                              \
    void setter(::kelvane::TextRecipe<Type> recipe) {                                              \
        name##Write(recipe());                                                                     \
        wordedTexts_.keep<Type>(&name##_, std::move(recipe),                                       \
                                [this](Type const& value) { name##Write(value); });                \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    void name##Write(Type const& value) {                                                          \
        if (!(name##_ == value)) {                                                                 \
            name##_ = value;                                                                       \
            Q_EMIT name##Changed();                                                                \
        }                                                                                          \
    }                                                                                              \
    Type name##_
