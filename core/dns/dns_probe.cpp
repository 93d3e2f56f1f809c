/*
 * Builds a minimal DNS query for an A record and writes numbers in base 36; both are pure
 * functions with no shared state.
 */
#include "core/dns/dns_probe.h"

#include <QStringList>

namespace pelmora {

QByteArray dnsProbeQuery(quint16 id, const QString& name) {
    QByteArray q;
    q.reserve(18 + name.size());
    q.append(char(id >> 8)).append(char(id & 0xff));
    q.append('\x01').append('\x00'); // recursion desired
    q.append('\x00').append('\x01'); // one question
    q.append(6, '\x00');             // no answer, authority, additional
    // Empty labels from doubled or trailing dots are dropped, so "a..b." encodes as 1a1b followed
    // by the root byte.
    for (const QString& label : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        q.append(char(label.size() & 0xff));
        for (QChar c : label)
            q.append(char(c.unicode() & 0xff));
    }
    q.append('\x00');
    q.append('\x00').append('\x01'); // type A
    q.append('\x00').append('\x01'); // class IN
    return q;
}

QString toBase36(quint64 value) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (value == 0)
        return QStringLiteral("0");
    QString out;
    // Digits come out least significant first and are prepended: 71 = 1*36 + 35 gives "1z".
    while (value > 0) {
        out.prepend(QLatin1Char(digits[value % 36]));
        value /= 36;
    }
    return out;
}

} // namespace pelmora
