/*
 * Hands QML the given engine itself, by address, as the module's singleton instance.
 */
#include "app/connection_qml.h"

#include "features/connection/dns_engine.h"

#include <QQmlEngine>

namespace pelmora {

void registerConnectionForQml(DnsEngine& engine) {
    qmlRegisterSingletonInstance("Pelmora.Connection", 1, 0, "ConnectionEngine", &engine);
}

} // namespace pelmora
