#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

namespace pelmora::test {

/// A fault for the stand-in to play on the requests below `path`; see
/// tools/standin/README.md. `count` is how many requests it catches (-1: all).
struct StandinFault {
    QString action;
    int status = 0;
    int delayMs = 0;
    int count = -1;
    QString path = QStringLiteral("/dns-query");

    static StandinFault httpStatus(int status, int count = -1) {
        return {QStringLiteral("status"), status, 0, count};
    }
    /// Answers normally, but only after `delayMs`.
    static StandinFault delay(int delayMs, int count = -1) {
        return {QStringLiteral("answer"), 0, delayMs, count};
    }
    /// Never answers; the request stays open until the client gives up.
    static StandinFault hang(int count = -1) { return {QStringLiteral("hang"), 0, 0, count}; }
    /// Status 200 with a 5-byte body, shorter than any DNS message.
    static StandinFault shortBody(int count = -1) {
        return {QStringLiteral("short_body"), 0, 0, count};
    }
    /// Closes the connection without answering.
    static StandinFault closeConnection(int count = -1) {
        return {QStringLiteral("close"), 0, 0, count};
    }

    QJsonObject toJson() const;
};

struct StandinOptions {
    QString resolverHost = QStringLiteral("resolver.pelmora.test");
    /// HTTPS addresses ("127.0.0.1:0", "[::1]:0", "127.0.0.1:443"); all share one port.
    QStringList listen = {QStringLiteral("127.0.0.1:0")};
    /// Also serve plain DNS, for instance "127.0.0.1:0" or "127.0.0.1:53".
    QString plainDns;
    /// Ask this plain-DNS resolver for names outside the zone ("127.0.0.1:5353").
    QString upstream;
    /// Which certificate of the development CA to serve: "server", or the
    /// broken "expired" and "wrong-name" ones.
    QString certificate = QStringLiteral("server");
    QStringList extraArguments;
};

/// The service stand-in (tools/standin) as a real child process, for tests.
///
/// The constructor makes the development CA and certificates with
/// scripts/make-dev-ca, in PELMORA_DEV_CA_DIR when that is set (kept across
/// runs) or else in a temporary folder, starts the program named by
/// PELMORA_STANDIN and reads the ports it bound. Check isRunning() (or use
/// QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()))) before
/// using it. The control calls block until the stand-in answered; they are
/// meant for between the steps of a test. The child is stopped by the
/// destructor, and dies with the test process if that is killed.
class StandinProcess {
public:
    explicit StandinProcess(StandinOptions options = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    bool isRunning() const;
    QString errorString() const { return m_error; }

    quint16 httpsPort() const { return m_httpsPort; }
    quint16 controlPort() const { return m_controlPort; }
    /// 0 when no plain-DNS listener was asked for.
    quint16 dnsPort() const { return m_dnsPort; }

    /// https://<resolver host>:<port><path>; the port is left out when it is 443.
    QUrl dohUrl(const QString& path = QStringLiteral("/dns-query")) const;
    const QString& resolverHost() const { return m_options.resolverHost; }

    /// The development CA that signed the stand-in's certificates (PEM).
    QString caPath() const;
    /// The folder holding ca.pem, server.pem, expired.pem, wrong-name.pem and keys.
    QString certificateDir() const { return m_certDir; }

    /// Adds a fault; returns false (see errorString()) when the stand-in refused it.
    bool setFault(const StandinFault& fault);
    bool clearFaults();
    /// Clears faults, recorded queries and unexpected requests.
    bool reset();

    /// The DNS questions received so far, oldest first: objects with "via"
    /// ("doh", "udp", "tcp"), "peer", "name", "type" ("A", "AAAA", …),
    /// "type_code", "id" and, for DoH, "path", "host" and "http".
    QJsonArray queries();
    /// Requests the stand-in refused or did not expect: "via", "peer",
    /// "method", "target", "status", "reason". A test fails on any it did
    /// not cause on purpose.
    QJsonArray unexpected();

    /// One control request; the reply's JSON object, or none (see errorString()).
    std::optional<QJsonObject> control(const QByteArray& method, const QString& path,
                                       const QJsonObject& body = {});

    static constexpr int kStartTimeoutMs = 15000;
    static constexpr int kControlTimeoutMs = 5000;

private:
    bool prepareCertificates();
    bool startProcess();
    void stop();

    StandinOptions m_options;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_certDir;
    QProcess m_process;
    QString m_error;
    quint16 m_httpsPort = 0;
    quint16 m_controlPort = 0;
    quint16 m_dnsPort = 0;
};

} // namespace pelmora::test
