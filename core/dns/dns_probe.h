#pragma once

#include <QByteArray>
#include <QString>

namespace pelmora {

/// A standard DNS query for the A record of `name` with recursion desired:
/// the 12-byte header (id big-endian, flags 0x0100, one question), the name
/// as length-prefixed labels (low 8 bits of each character) and a zero
/// byte, then type A and class IN.
QByteArray dnsProbeQuery(quint16 id, const QString& name);

/// `value` in base 36: digits 0-9, then lower-case a-z.
QString toBase36(quint64 value);

} // namespace pelmora
