#include "tools/standin/zone.h"

namespace pelmora::standin {

namespace {

QByteArray ipv4Data(const QHostAddress& address) {
    const quint32 value = address.toIPv4Address();
    QByteArray out(4, '\0');
    out[0] = static_cast<char>(value >> 24);
    out[1] = static_cast<char>((value >> 16) & 0xFF);
    out[2] = static_cast<char>((value >> 8) & 0xFF);
    out[3] = static_cast<char>(value & 0xFF);
    return out;
}

QByteArray ipv6Data(const QHostAddress& address) {
    const Q_IPV6ADDR value = address.toIPv6Address();
    // Q_IPV6ADDR already holds the 16 bytes in network order, so they are copied as they are.
    return QByteArray(reinterpret_cast<const char*>(value.c), 16);
}

} // namespace

Zone::Zone(QString resolverHost, QHostAddress resolverIpv4, QHostAddress resolverIpv6)
    : m_resolverHost(std::move(resolverHost).toLower())
    , m_resolverIpv4(std::move(resolverIpv4))
    , m_resolverIpv6(std::move(resolverIpv6)) {
    // Lowercased and without the root dot, because lookup compares names exactly.
    if (m_resolverHost.endsWith(QLatin1Char('.')))
        m_resolverHost.chop(1);
}

const QList<FixedName>& Zone::fixedNames() {
    // The demo names give a person (and the tests) something to look up that
    // is not the resolver itself; api.pelmora.test is the API host, served by
    // this same stand-in, so that the client still reaches it once its own
    // lookups travel through the resolver.
    static const QList<FixedName> names = {
        {QStringLiteral("demo.pelmora.test"), QHostAddress(QStringLiteral("127.0.0.80")), {}},
        {QStringLiteral("www.pelmora.test"), QHostAddress(QStringLiteral("127.0.0.81")), {}},
        {QStringLiteral("api.pelmora.test"), QHostAddress(QStringLiteral("127.0.0.1")),
         QHostAddress(QStringLiteral("::1"))},
    };
    return names;
}

std::optional<Zone::Addresses> Zone::lookup(const QString& normalisedName) const {
    // The leading dot keeps xresolver.pelmora.test out when the host is resolver.pelmora.test. The
    // resolver host is tried before the fixed names.
    if (normalisedName == m_resolverHost ||
        normalisedName.endsWith(QLatin1Char('.') + m_resolverHost))
        return Addresses{m_resolverIpv4, m_resolverIpv6};
    for (const FixedName& fixed : fixedNames()) {
        if (fixed.name == normalisedName)
            return Addresses{fixed.ipv4, fixed.ipv6};
    }
    return std::nullopt;
}

std::optional<QByteArray> Zone::answer(const DnsQuery& query) const {
    const auto addresses = lookup(query.question.normalisedName());
    if (!addresses)
        return std::nullopt;
    // The class is checked only for names in the zone.
    if (query.question.qclass != kDnsClassIn)
        return buildDnsResponse(query, DnsRcode::Refused, {}, false);
    QList<DnsRecord> answers;
    const quint16 type = query.question.type;
    // A null address adds no record, so AAAA for demo.pelmora.test, or MX for any name in the
    // zone, gets an empty NOERROR.
    if ((type == DnsType::A || type == DnsType::ANY) && !addresses->ipv4.isNull())
        answers.append({DnsType::A, kTtl, ipv4Data(addresses->ipv4)});
    if ((type == DnsType::AAAA || type == DnsType::ANY) && !addresses->ipv6.isNull())
        answers.append({DnsType::AAAA, kTtl, ipv6Data(addresses->ipv6)});
    return buildDnsResponse(query, DnsRcode::NoError, answers);
}

} // namespace pelmora::standin
