#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pelmora {
namespace VButtonVariantNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(VButtonVariant)

/// The look of a VButton: the stock filled, outlined or text button.
/// QML writes `VButtonVariant.Filled`.
enum class Variant {
    Filled,
    Outlined,
    Text,
};
Q_ENUM_NS(Variant)
} // namespace VButtonVariantNs
} // namespace pelmora
