/*
 * Unwraps the QVariant QML passes into an IpRegistrarState and forwards it to the pure strip
 * functions. A variant of another type yields a default-constructed state.
 */
#include "features/home/qml/home_format_qml.h"

#include "features/home/identity_strip.h"

namespace pelmora::qml {

QVariant HomeFormat::identityStrip(const QVariant& registrarState) {
    return QVariant::fromValue(pelmora::identityStrip(registrarState.value<IpRegistrarState>()));
}

bool HomeFormat::identityStripShown(bool connected, const QVariant& registrarState) {
    return pelmora::identityStripShown(connected, registrarState.value<IpRegistrarState>());
}

} // namespace pelmora::qml
