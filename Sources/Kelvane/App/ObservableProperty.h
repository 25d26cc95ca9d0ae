#pragma once

#include <QObject>

// Declares an observable property of a view-model QObject: the Q_PROPERTY, its getter, its
// setter, its change signal and its storage, which the use site may initialise:
//
//   KELVANE_PROPERTY(int, largestPageSize, setLargestPageSize) = 120;
//   KELVANE_PROPERTY(AppLanguagePreference, appLanguagePreference, setAppLanguagePreference,
//                    appLanguagePreferenceDidSet) = AppLanguagePreference::system;
//
// The setter stores and signals only when the new value differs (operator==), so a write of an
// equal value notifies nobody. The optional fourth argument names a member function taking the
// written value; it runs after every write, equal or not, once the change has been signalled.
// The macro leaves the class in the private section.
#define KELVANE_PROPERTY(Type, name, setter, ...)                                                  \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                              \
public:                                                                                            \
    const Type& name() const {                                                                     \
        return name##_;                                                                            \
    }                                                                                              \
    void setter(const Type& value) {                                                               \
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
