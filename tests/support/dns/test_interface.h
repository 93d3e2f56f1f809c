#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace pelmora::test {

/// Runs `ip` with `arguments` inside the test's network namespace; false
/// (with the reason logged) when it fails.
inline bool runIp(const QStringList& arguments) {
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    if (!ip.waitForFinished(10000) || ip.exitStatus() != QProcess::NormalExit ||
        ip.exitCode() != 0) {
        qWarning("ip %s: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 ip.readAllStandardError().constData());
        return false;
    }
    return true;
}

/// A network interface of the test's namespace (one end of a virtual
/// Ethernet pair whose other end, `<name>p`, stays in the namespace too),
/// with one IPv4 address, up and running from its making until it is gone.
/// Only inside the namespace harness: it changes the namespace's
/// interfaces.
class TestInterface {
public:
    TestInterface(QString name, QString addressWithPrefix)
        : m_name(std::move(name))
        , m_address(std::move(addressWithPrefix)) {
        m_made = runIp({QStringLiteral("link"), QStringLiteral("add"), m_name,
                        QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"),
                        QStringLiteral("name"), m_name + QLatin1Char('p')}) &&
                 runIp({QStringLiteral("addr"), QStringLiteral("add"), m_address,
                        QStringLiteral("dev"), m_name}) &&
                 runIp({QStringLiteral("link"), QStringLiteral("set"), m_name + QLatin1Char('p'),
                        QStringLiteral("up")}) &&
                 setUp(true);
    }
    ~TestInterface() { runIp({QStringLiteral("link"), QStringLiteral("del"), m_name}); }
    TestInterface(const TestInterface&) = delete;
    TestInterface& operator=(const TestInterface&) = delete;

    bool made() const { return m_made; }
    const QString& name() const { return m_name; }
    bool setUp(bool up) {
        return runIp({QStringLiteral("link"), QStringLiteral("set"), m_name,
                      up ? QStringLiteral("up") : QStringLiteral("down")});
    }
    /// The link goes down and loses its address, as when a Wi-Fi drops.
    bool drop() {
        return setUp(false) && runIp({QStringLiteral("addr"), QStringLiteral("flush"),
                                      QStringLiteral("dev"), m_name});
    }
    /// Up again with its address, after drop().
    bool restore() {
        return setUp(true) && runIp({QStringLiteral("addr"), QStringLiteral("add"), m_address,
                                     QStringLiteral("dev"), m_name});
    }
    /// Gives the interface `addressWithPrefix` in place of its address.
    bool moveAddress(const QString& addressWithPrefix) {
        const bool moved = runIp({QStringLiteral("addr"), QStringLiteral("del"), m_address,
                                  QStringLiteral("dev"), m_name}) &&
                           runIp({QStringLiteral("addr"), QStringLiteral("add"), addressWithPrefix,
                                  QStringLiteral("dev"), m_name});
        if (moved)
            m_address = addressWithPrefix;
        return moved;
    }

private:
    QString m_name;
    QString m_address;
    bool m_made = false;
};

} // namespace pelmora::test
