#pragma once

#include "Kelvane/Core/QmlReadable.h"

#include <QObject>

// Declares an observable property of a view-model QObject that QML reads: the Q_PROPERTY, its
// getter, its setter, its change signal and its storage, which the use site may initialise:
//
//   KELVANE_PROPERTY(qint64, largestPageSize, setLargestPageSize) = 120;
//   KELVANE_PROPERTY(AppLanguagePreference, appLanguagePreference, setAppLanguagePreference,
//                    appLanguagePreferenceDidSet) = AppLanguagePreference::system;
//
// The type must be one QML reads as it is (isQmlReadable): a number, a text, a Q_ENUM, a Q_GADGET
// or a QObject pointer. Optional values, containers and the engines' records are declared with
// KELVANE_STATE instead, and reach QML, where a view needs them, through a list model, a gadget
// or a presenter.
//
// The setter stores and signals only when the new value differs (operator==), so a write of an
// equal value notifies nobody. The optional fourth argument names a member function taking the
// written value; it runs after every write, equal or not, once the change has been signalled.
// The macro leaves the class in the private section.
#define KELVANE_PROPERTY(Type, name, setter, ...)                                                  \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                              \
    static_assert(::kelvane::isQmlReadable<Type>,                                                  \
                  #name " is not a type QML reads: declare it with KELVANE_STATE");                \
    KELVANE_OBSERVABLE_MEMBER(Type, name, setter __VA_OPT__(, ) __VA_ARGS__)

// Declares the same getter, setter, change signal and storage as KELVANE_PROPERTY for a member
// that only C++ reads (no Q_PROPERTY).
#define KELVANE_STATE(Type, name, setter, ...)                                                     \
    KELVANE_OBSERVABLE_MEMBER(Type, name, setter __VA_OPT__(, ) __VA_ARGS__)

#define KELVANE_OBSERVABLE_MEMBER(Type, name, setter, ...)                                         \
public:                                                                                            \
    Type const& name() const {                                                                     \
        return name##_;                                                                            \
    }                                                                                              \
    void setter(Type const& value) {                                                               \
        if (!(name##_ == value)) {                                                                 \
            name##_ = value;                                                                       \
            Q_EMIT name##Changed();                                                                \
        }                                                                                          \
        __VA_OPT__(__VA_ARGS__(name##_);)                                                          \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type name##_
