/*
 * Serves the drawn tiles or slices to QML as a flat list: setElements swaps in a whole new vector
 * through rows_, and views then read it one role at a time through data().
 */
#include "Kelvane/DiskAnalysis/DiskMapElementListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

DiskMapElementListModel::DiskMapElementListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &DiskMapElement::path) {}

// A valid parent is itself a row, and rows of a flat list have no children, so it counts 0.
int DiskMapElementListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DiskMapElementListModel::data(const QModelIndex& index, int role) const {
    const DiskMapElement* element = rows_.at(index.row());
    // An index with no record behind it yields an invalid QVariant.
    if (element == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    // The role gives the decoded text. C++ code that acts on the item takes the bytes from
    // elements(), since decoding can lose some.
    case Role::path:
        return element->displayPath;
    case Role::name:
        return element->name;
    case Role::depth:
        return element->depth;
    case Role::x:
        return element->x;
    case Role::y:
        return element->y;
    case Role::width:
        return element->width;
    case Role::height:
        return element->height;
    case Role::startAngle:
        return element->startAngle;
    case Role::endAngle:
        return element->endAngle;
    case Role::innerRadius:
        return element->innerRadius;
    case Role::outerRadius:
        return element->outerRadius;
    case Role::centreX:
        return element->centreX;
    case Role::centreY:
        return element->centreY;
    case Role::accessibleValue:
        return element->accessibleValue;
    case Role::accessibleHint:
        return element->accessibleHint;
    case Role::accessibleDescription:
        return element->accessibleDescription;
    case Role::payloadJson:
        return element->payloadJson;
    }
    // Reached for roles outside the enum, such as Qt::DisplayRole, which lies below Qt::UserRole +
    // 1.
    return {};
}

} // namespace kelvane
