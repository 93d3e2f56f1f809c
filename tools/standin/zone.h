#pragma once

#include "tools/standin/dns_message.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::standin {

/// A name the stand-in always answers, whatever the resolver host is.
struct FixedName {
    QString name;
    QHostAddress ipv4;
    QHostAddress ipv6; // null: the name has no AAAA record
};

/// The names the stand-in is authoritative for: the resolver host and every
/// name below it, and the fixed names of `fixedNames()`. Everything else is
/// outside the zone; the caller decides whether that is NXDOMAIN or a
/// question for an upstream resolver.
class Zone {
public:
    Zone(QString resolverHost, QHostAddress resolverIpv4, QHostAddress resolverIpv6);

    static const QList<FixedName>& fixedNames();

    const QString& resolverHost() const { return m_resolverHost; }

    /// The response to `query` when its name is in the zone: A and AAAA
    /// records where the name has them, an empty NOERROR answer for other
    /// types, REFUSED for classes other than IN. No value when the name is
    /// outside the zone.
    std::optional<QByteArray> answer(const DnsQuery& query) const;

    static constexpr quint32 kTtl = 60;

private:
    struct Addresses {
        QHostAddress ipv4;
        QHostAddress ipv6;
    };
    std::optional<Addresses> lookup(const QString& normalisedName) const;

    QString m_resolverHost;
    QHostAddress m_resolverIpv4;
    QHostAddress m_resolverIpv6;
};

} // namespace pelmora::standin
