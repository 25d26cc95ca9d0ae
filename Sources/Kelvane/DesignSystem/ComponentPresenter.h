#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <cstdint>

namespace kelvane {

class Localizer;

/// What every design-system presenter shares: the colour scheme it computes for, and one
/// `changed` signal for all its outputs, raised whenever an input changes.
class ComponentPresenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    KELVANE_PROPERTY(bool, dark, setDark) = false;

public:
    explicit ComponentPresenter(QObject* parent = nullptr);

    ColorScheme colorScheme() const { return colorSchemeFor(dark()); }

    /// Lines a text may take for a line limit from QML: 0 or less means no limit.
    static int maximumLineCount(int lineLimit);
    /// An absent and an empty text both show nothing.
    static bool isShown(const QString& text) { return !text.isEmpty(); }

Q_SIGNALS:
    void changed();

protected:
    /// Makes every write of an input a change, and raises the presenter's own `outputsChanged`
    /// on every change: QML reads the change signal of a property only from the class that
    /// declares it.
    template <typename Presenter, typename... InputSignals>
    void relayChanges(void (Presenter::*outputsChanged)(), InputSignals... inputsChanged) {
        auto* presenter = static_cast<Presenter*>(this);
        connect(this, &ComponentPresenter::changed, presenter, outputsChanged);
        (connect(presenter, inputsChanged, this, &ComponentPresenter::changed), ...);
    }
};

/// The text of `key` in the interface language, empty while the presenter has no `localization`.
QString localizedText(const Localizer* localization, const char* key, const char* english);
/// `bytes` written by the shared byte-count formatter in the interface locale, empty while the
/// presenter has no `localization`.
QString byteCountText(const Localizer* localization, std::int64_t bytes);

} // namespace kelvane
