/*
 * Builds the JSON entries that tests read back: one list of DNS queries, from DoH or plain DNS,
 * and one of refused requests. One counter numbers entries in both lists, so seq orders them
 * across the two.
 */
#include "tools/standin/request_journal.h"

#include <QDateTime>

namespace pelmora::standin {

QString peerText(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

QJsonObject RequestJournal::queryEntry(const QString& via, const QHostAddress& peer,
                                       const DnsQuery& query) {
    // Incrementing before use makes the first seq 1.
    return {
        {QStringLiteral("seq"), ++m_sequence},
        {QStringLiteral("via"), via},
        {QStringLiteral("peer"), peerText(peer)},
        {QStringLiteral("name"), query.question.name()},
        {QStringLiteral("type"), dnsTypeName(query.question.type)},
        {QStringLiteral("type_code"), query.question.type},
        {QStringLiteral("id"), query.id},
        {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
    };
}

void RequestJournal::recordDohQuery(const HttpRequest& request, const DnsQuery& query,
                                    const QJsonValue& device) {
    // DoH entries add the HTTP path, host, protocol and device to the common fields.
    QJsonObject entry = queryEntry(QStringLiteral("doh"), request.peerAddress, query);
    entry.insert(QStringLiteral("path"), request.path);
    entry.insert(QStringLiteral("host"), QString::fromLatin1(request.authority));
    entry.insert(QStringLiteral("http"), QString::fromLatin1(request.protocol));
    entry.insert(QStringLiteral("device"), device);
    m_queries.append(entry);
}

void RequestJournal::recordDnsQuery(const QString& via, const QHostAddress& peer,
                                    const DnsQuery& query) {
    m_queries.append(queryEntry(via, peer, query));
}

void RequestJournal::recordUnexpected(const QString& via, const QHostAddress& peer,
                                      const QByteArray& method, const QByteArray& target,
                                      int status, const QString& reason) {
    m_unexpected.append(QJsonObject{
        {QStringLiteral("seq"), ++m_sequence},
        {QStringLiteral("via"), via},
        {QStringLiteral("peer"), peerText(peer)},
        {QStringLiteral("method"), QString::fromLatin1(method)},
        {QStringLiteral("target"), QString::fromLatin1(target)},
        {QStringLiteral("status"), status},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
    });
}

void RequestJournal::recordUnexpected(const HttpRequest& request, int status,
                                      const QString& reason) {
    // For this form via is always "https".
    recordUnexpected(QStringLiteral("https"), request.peerAddress, request.method, request.target,
                     status, reason);
}

// m_sequence is not reset, so seq keeps rising after a clear and never repeats an earlier entry's
// number.
void RequestJournal::clear() {
    m_queries = {};
    m_unexpected = {};
}

} // namespace pelmora::standin
