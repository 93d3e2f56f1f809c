#pragma once

#include <QHostAddress>
#include <QString>

namespace pelmora {

/// One address of the resolver host, looked up before the adapters were
/// switched. It keeps the host name it was looked up under, so a connection
/// made to it still presents and verifies that name in TLS.
struct BootstrapAddress {
    QHostAddress address;
    QString hostName;

    friend bool operator==(const BootstrapAddress&, const BootstrapAddress&) = default;
};

} // namespace pelmora
