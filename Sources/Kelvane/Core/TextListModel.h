#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// A list of texts a view shows (warnings, error messages, folder paths), one role `text`. A text
/// is its own identity: an update keeps the rows of the texts that stay.
class TextListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a slice")

public:
    enum class Role { text = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit TextListModel(QObject* parent = nullptr);

    const std::vector<QString>& texts() const { return rows_.records(); }
    void setTexts(std::vector<QString> texts) { rows_.replace(std::move(texts)); }
    /// `setTexts` of UTF-8 texts.
    void setTextsFromUtf8(const std::vector<std::string>& texts);
    void append(QString text) { rows_.append(std::move(text)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<QString, std::identity> rows_;
};

} // namespace kelvane
