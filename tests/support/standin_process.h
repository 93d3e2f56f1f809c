#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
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
    /// For `status`: at most one of these gives the body. `detail` sends
    /// {"detail": detail} and `json` any JSON value, both as application/json;
    /// `body` is sent as it is, as `contentType` (text/plain by default).
    QJsonValue detail = QJsonValue(QJsonValue::Undefined);
    QJsonValue json = QJsonValue(QJsonValue::Undefined);
    QByteArray body = {};
    QString contentType = {};

    /// The same fault on `path` and every path below it.
    StandinFault at(const QString& otherPath) const {
        StandinFault copy = *this;
        copy.path = otherPath;
        return copy;
    }

    /// `status` with the service's error body {"detail": detail}; `detail`
    /// may be an object, a text or a list.
    static StandinFault withDetail(int status, const QJsonValue& detail, int count = -1) {
        StandinFault fault = httpStatus(status, count);
        fault.detail = detail;
        return fault;
    }
    /// `status` with any JSON value as the body (for instance a list).
    static StandinFault withJson(int status, const QJsonValue& json, int count = -1) {
        StandinFault fault = httpStatus(status, count);
        fault.json = json;
        return fault;
    }
    /// `status` with `body` as it is, of `contentType` (such as text/html).
    static StandinFault withBody(int status, const QString& contentType, const QByteArray& body,
                                 int count = -1) {
        StandinFault fault = httpStatus(status, count);
        fault.contentType = contentType;
        fault.body = body;
        return fault;
    }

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

/// A test account of the stand-in, with the token pair it was issued.
struct StandinAccount {
    QString id;
    QString accessToken;
    QString refreshToken;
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
    /// The API's base address, https://api.pelmora.test:<port> (the port left
    /// out when it is 443); the name must lead to the stand-in, as the hosts
    /// file of tests/support/netns/netns-run makes it.
    QUrl apiBaseUrl() const;
    /// The same through https://localhost:<port>, for tests outside a
    /// network namespace; the certificate covers localhost too.
    QUrl apiBaseUrlLocalhost() const;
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

    /// A new account with a fresh token pair; its access token is valid for
    /// `accessTtlMs`. None when the stand-in refused (see errorString()).
    std::optional<StandinAccount>
    createAccount(const QString& mobile = QStringLiteral("09120000000"),
                  qint64 accessTtlMs = 600000);
    /// Makes the account's refresh token invalid from now on.
    bool revokeRefresh(const QString& accountId);
    /// Makes the account's current access token invalid from now on.
    bool expireAccess(const QString& accountId);
    /// {"id","mobile","access_token","refresh_token","refresh_calls",
    /// "requests",…}: its current tokens ("" when revoked or expired), the
    /// renewal calls that named one of its refresh tokens and the API
    /// requests made with a valid access token of it. Empty when unknown.
    QJsonObject account(const QString& accountId);
    /// {"refresh_calls","api_requests","accounts"} since the last reset.
    QJsonObject stats();
    /// Every API request since the last reset, oldest first: "method",
    /// "path", "target", "http", "authorization" (whether the header was
    /// sent), "token" (the bearer token, "" without one) and "account".
    QJsonArray apiRequests();
    /// Replaces the reply of GET /api/public/app/status until the next reset.
    bool setAppStatus(const QJsonObject& status);

    /// The account's plan: how many devices it allows and whether a new
    /// device at the cap signs the oldest out (single-device plans) instead
    /// of being refused 409 device_cap; `planName` empty keeps the name.
    bool setPlan(const QString& accountId, int maxDevices, bool signOutOldest,
                 const QString& planName = {});
    /// The account's devices, oldest first: the API's device objects with
    /// "token" (the secret in the address, "" once revoked) and
    /// "device_id_hash" added. Empty when the account is unknown.
    QJsonArray devices(const QString& accountId);
    /// Takes the device off the account, as when another device took its place.
    bool removeDevice(const QString& accountId, qint64 deviceId);
    /// Revokes the device's token: it stays listed, with "has_token" false
    /// and no "doh_url", until it registers again or is rotated.
    bool revokeDevice(const QString& accountId, qint64 deviceId);
    /// Registering this device_id_hash is refused 409 device_already_enrolled
    /// from now on, on every account.
    bool markEnrolledElsewhere(const QString& deviceIdHash);
    /// While switched off, registering and rotating answer 503 and the
    /// roster says "issuing_available": false.
    bool setIssuing(bool available);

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
