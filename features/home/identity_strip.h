#pragma once

#include "features/identity/ip_registrar_state.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

/// What the home screen's identity strip says about the current network.
/// Immutable; a pure function of the registrar's state builds it.
class IdentityStrip {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool offersRetry MEMBER offersRetry CONSTANT)
public:
    QString title;
    /// At most two lines.
    QString subtitle;
    /// "تلاش دوباره" shows: the last attempt was refused, or the status says
    /// the current address can be registered.
    bool offersRetry = false;

    friend bool operator==(const IdentityStrip&, const IdentityStrip&) = default;
};

/// The strip for `state`: the title by phase, the registrar's message when
/// it has one, else the address the service sees (the DNS-side address
/// when known) with its organisation, in Persian digits.
IdentityStrip identityStrip(const IpRegistrarState& state);

/// Whether the strip shows at all: while connected, or once the registrar
/// holds a status.
bool identityStripShown(bool connected, const IpRegistrarState& state);

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::IdentityStrip)
