#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest>

namespace pelmora::test {

/// The resolver file of the test's network namespace (bind-mounted over
/// /etc/resolv.conf by tests/support/netns/netns-run).
inline const QString kResolvConf = QStringLiteral("/etc/resolv.conf");

/// What the "ISP" left in the resolver file: odd on purpose (a comment, an
/// option, no line feed at the end), so a restore must be exact.
inline const QByteArray kIspResolvConf =
    "# written by the network manager\nnameserver 127.0.0.9\noptions timeout:1 attempts:1";

inline QByteArray readResolvConf() {
    QFile f(kResolvConf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

inline void writeResolvConf(const QByteArray& bytes) {
    // The namespace's resolver file is bind-mounted: write it in place.
    QFile f(kResolvConf);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(kResolvConf));
}

/// `getent hosts NAME`, the system's own lookup, as one line. A forwarder
/// under test answers on this thread, so the loop keeps turning meanwhile.
inline QString getentHosts(const QString& name) {
    QProcess p;
    p.start(QStringLiteral("getent"), {QStringLiteral("hosts"), name});
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 15000)
        QTest::qWait(10);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace pelmora::test
