#include "tests/support/standin_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QTcpSocket>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace pelmora::test {

QJsonObject StandinFault::toJson() const {
    // Only the fields an action uses are sent: delay_ms when positive, status only for the
    // "status" action, and raw body bytes as base64 text. An undefined detail or json is left out,
    // but a JSON null is still sent.
    QJsonObject object{
        {QStringLiteral("action"), action},
        {QStringLiteral("path"), path},
        {QStringLiteral("count"), count},
    };
    if (delayMs > 0)
        object.insert(QStringLiteral("delay_ms"), delayMs);
    if (action == QLatin1String("status"))
        object.insert(QStringLiteral("status"), status);
    if (!detail.isUndefined())
        object.insert(QStringLiteral("detail"), detail);
    if (!json.isUndefined())
        object.insert(QStringLiteral("json"), json);
    if (!body.isEmpty())
        object.insert(QStringLiteral("body_base64"), QString::fromLatin1(body.toBase64()));
    if (!contentType.isEmpty())
        object.insert(QStringLiteral("content_type"), contentType);
    return object;
}

StandinProcess::StandinProcess(StandinOptions options)
    : m_options(std::move(options)) {
    // The program is given paths to the chosen .pem and .key, so certificates must exist first; if
    // preparing fails the child is never started and isRunning stays false.
    if (prepareCertificates())
        startProcess();
}

StandinProcess::~StandinProcess() {
    // stop returns at once when no child is running, so destroying an instance whose start failed
    // does nothing more.
    stop();
}

bool StandinProcess::isRunning() const {
    // m_controlPort is set only after a valid ports line was read and is zeroed by stop, so a
    // running child that never reported its ports counts as not running.
    return m_process.state() == QProcess::Running && m_controlPort != 0;
}

QString StandinProcess::caPath() const {
    return QDir(m_certDir).filePath(QStringLiteral("ca.pem"));
}

QUrl StandinProcess::dohUrl(const QString& path) const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(m_options.resolverHost);
    if (m_httpsPort != 443)
        url.setPort(m_httpsPort);
    url.setPath(path);
    return url;
}

QUrl StandinProcess::apiBaseUrl() const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("api.pelmora.test"));
    if (m_httpsPort != 443)
        url.setPort(m_httpsPort);
    return url;
}

QUrl StandinProcess::apiBaseUrlLocalhost() const {
    QUrl url = apiBaseUrl();
    // Only the host changes; scheme and port come from apiBaseUrl.
    url.setHost(QStringLiteral("localhost"));
    return url;
}

bool StandinProcess::prepareCertificates() {
    // The make-dev-ca script is found relative to this folder.
    const QString sourceDir = qEnvironmentVariable("PELMORA_TEST_SOURCE_DIR");
    if (sourceDir.isEmpty()) {
        m_error = QStringLiteral("PELMORA_TEST_SOURCE_DIR is not set (CTest sets it)");
        return false;
    }
    m_certDir = qEnvironmentVariable("PELMORA_DEV_CA_DIR");
    if (m_certDir.isEmpty()) {
        // The temporary folder lives as long as this object through m_tempDir, so its certificates
        // go away with it.
        m_tempDir = std::make_unique<QTemporaryDir>();
        if (!m_tempDir->isValid()) {
            m_error = QStringLiteral("no temporary folder: %1").arg(m_tempDir->errorString());
            return false;
        }
        m_certDir = m_tempDir->path();
    }
    QProcess script;
    // Merged channels put the script's error text into the same output that the failure message
    // quotes.
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QDir(sourceDir).filePath(QStringLiteral("scripts/make-dev-ca")),
                 {QStringLiteral("--expired"), QStringLiteral("--wrong-name"), m_certDir});
    // Not finishing within 60 s, a crash, or a nonzero exit all count as failure.
    if (!script.waitForFinished(60000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0) {
        m_error = QStringLiteral("make-dev-ca failed: %1 %2")
                      .arg(script.errorString(), QString::fromLocal8Bit(script.readAll()));
        return false;
    }
    return true;
}

bool StandinProcess::startProcess() {
    const QString program = qEnvironmentVariable("PELMORA_STANDIN");
    if (program.isEmpty()) {
        m_error = QStringLiteral("PELMORA_STANDIN is not set; it names the pelmora-standin "
                                 "executable (the test's CMake registration sets it)");
        return false;
    }
    const QDir certs(m_certDir);
    // certificate is a base name: "server" becomes server.pem and server.key inside the
    // certificate folder.
    QStringList arguments = {
        QStringLiteral("--cert"),
        certs.filePath(m_options.certificate + QStringLiteral(".pem")),
        QStringLiteral("--key"),
        certs.filePath(m_options.certificate + QStringLiteral(".key")),
        QStringLiteral("--resolver-host"),
        m_options.resolverHost,
    };
    for (const QString& address : std::as_const(m_options.listen))
        arguments << QStringLiteral("--listen") << address;
    if (!m_options.plainDns.isEmpty())
        arguments << QStringLiteral("--dns") << m_options.plainDns;
    if (!m_options.upstream.isEmpty())
        arguments << QStringLiteral("--upstream") << m_options.upstream;
    arguments << m_options.extraArguments;

    // The child's standard error goes to the test's own output, while standard output stays
    // readable here for the ports line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // The stand-in must not outlive a test that crashed or was killed.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("could not start %1: %2").arg(program, m_process.errorString());
        return false;
    }

    // One deadline covers the whole wait for the first line, so several partial reads cannot add
    // up to more than kStartTimeoutMs.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!m_process.canReadLine()) {
        // The wait is clamped to at least 1 ms so it is always a positive, bounded time. The loop
        // fails when the child exited, the deadline passed, or no data came in the remaining time.
        if (m_process.state() != QProcess::Running || deadline.hasExpired() ||
            !m_process.waitForReadyRead(
                static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            // A full line may have arrived together with the exit or the timeout, so it is checked
            // once more before giving up.
            if (m_process.canReadLine())
                break;
            m_error = QStringLiteral("%1 did not report its ports (exit code %2)")
                          .arg(program)
                          .arg(m_process.state() == QProcess::Running ? -1 : m_process.exitCode());
            stop();
            return false;
        }
    }
    const QByteArray line = m_process.readLine();
    // The line is read as an object such as {"https":8443,"control":9001,"dns":0}; a missing key
    // reads as 0. dns may stay 0, but https and control are required.
    const QJsonObject ports = QJsonDocument::fromJson(line).object();
    m_httpsPort = static_cast<quint16>(ports.value(QStringLiteral("https")).toInt());
    m_controlPort = static_cast<quint16>(ports.value(QStringLiteral("control")).toInt());
    m_dnsPort = static_cast<quint16>(ports.value(QStringLiteral("dns")).toInt());
    if (m_httpsPort == 0 || m_controlPort == 0) {
        m_error = QStringLiteral("unreadable ports line: %1").arg(QString::fromUtf8(line));
        stop();
        return false;
    }
    return true;
}

void StandinProcess::stop() {
    // Nothing to do once the child has exited; this also covers the destructor after a failed
    // start.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    // With the port cleared, later control calls fail with an error message instead of connecting
    // to a dead port.
    m_controlPort = 0;
}

std::optional<QJsonObject> StandinProcess::control(const QByteArray& method, const QString& path,
                                                   const QJsonObject& body) {
    if (!isRunning()) {
        m_error = QStringLiteral("the stand-in is not running");
        return std::nullopt;
    }
    // GET and DELETE without a body send no payload; POST and PUT always send JSON, so an empty
    // object goes out as {}.
    const QByteArray payload = body.isEmpty() && method != "POST" && method != "PUT"
                                   ? QByteArray()
                                   : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QByteArray request = method + ' ' + path.toUtf8() +
                         " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_controlPort) +
                         "\r\nConnection: close\r\nContent-Type: application/json\r\n"
                         "Content-Length: " +
                         QByteArray::number(payload.size()) + "\r\n\r\n" + payload;

    QTcpSocket socket;
    // One deadline bounds connecting, sending and all reads together.
    const QDeadlineTimer deadline(kControlTimeoutMs);
    auto remaining = [&deadline] {
        return static_cast<int>(qMax<qint64>(1, deadline.remainingTime()));
    };
    socket.connectToHost(QHostAddress::LocalHost, m_controlPort);
    if (!socket.waitForConnected(remaining())) {
        m_error = QStringLiteral("control channel: %1").arg(socket.errorString());
        return std::nullopt;
    }
    socket.write(request);
    QByteArray response;
    // Reads until the peer closes or the deadline passes; the readAll after the loop collects
    // bytes that arrived with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(remaining());
        response += socket.readAll();
    }
    response += socket.readAll();

    // Headers end at the first blank line. The status code is the second space-separated word of
    // the first line, so "HTTP/1.1 409 Conflict" gives 409. With no blank line or too short a
    // status line, including a timeout with nothing read, there is no usable answer.
    const qsizetype headerEnd = response.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = response.left(response.indexOf("\r\n")).split(' ');
    if (headerEnd < 0 || statusLine.size() < 2) {
        m_error = QStringLiteral("control channel: no answer to %1 %2")
                      .arg(QString::fromLatin1(method), path);
        return std::nullopt;
    }
    // A status word that is not a number reads as 0 and is reported like any other non-200 answer.
    const int status = statusLine[1].toInt();
    const QByteArray replyBody = response.mid(headerEnd + 4);
    // Only 200 counts as success; any other status puts the trimmed body text into the error.
    if (status != 200) {
        m_error = QStringLiteral("control channel: %1 %2 answered %3: %4")
                      .arg(QString::fromLatin1(method), path)
                      .arg(status)
                      .arg(QString::fromUtf8(replyBody).trimmed());
        return std::nullopt;
    }
    // A body that is not a JSON object gives an empty object, still returned as success.
    return QJsonDocument::fromJson(replyBody).object();
}

bool StandinProcess::setFault(const StandinFault& fault) {
    // Each wrapper sends one control route and reduces the reply to a bool or value; false, none
    // or empty means the call failed, and errorString() holds the reason.
    return control("POST", QStringLiteral("/faults"), fault.toJson()).has_value();
}

bool StandinProcess::clearFaults() {
    return control("DELETE", QStringLiteral("/faults")).has_value();
}

bool StandinProcess::reset() {
    return control("POST", QStringLiteral("/reset")).has_value();
}

std::optional<StandinAccount> StandinProcess::createAccount(const QString& mobile,
                                                            qint64 accessTtlMs) {
    const QJsonObject request{{QStringLiteral("mobile"), mobile},
                              {QStringLiteral("access_ttl_ms"), accessTtlMs}};
    const auto reply = control("POST", QStringLiteral("/accounts"), request);
    if (!reply)
        return std::nullopt;
    // Missing fields in the reply give empty strings rather than a failure.
    return StandinAccount{reply->value(QStringLiteral("id")).toString(),
                          reply->value(QStringLiteral("access_token")).toString(),
                          reply->value(QStringLiteral("refresh_token")).toString()};
}

bool StandinProcess::revokeRefresh(const QString& accountId) {
    return control("POST", QStringLiteral("/accounts/%1/revoke-refresh").arg(accountId))
        .has_value();
}

bool StandinProcess::expireAccess(const QString& accountId) {
    return control("POST", QStringLiteral("/accounts/%1/expire-access").arg(accountId)).has_value();
}

QJsonObject StandinProcess::account(const QString& accountId) {
    // A failed call and an unknown account both give an empty object here; only errorString()
    // tells them apart.
    return control("GET", QStringLiteral("/accounts/%1").arg(accountId)).value_or(QJsonObject());
}

QJsonObject StandinProcess::stats() {
    return control("GET", QStringLiteral("/stats")).value_or(QJsonObject());
}

QJsonArray StandinProcess::apiRequests() {
    const auto reply = control("GET", QStringLiteral("/api-requests"));
    // A missing "requests" key or a failed call both give an empty array.
    return reply ? reply->value(QStringLiteral("requests")).toArray() : QJsonArray();
}

bool StandinProcess::setAppStatus(const QJsonObject& status) {
    return control("PUT", QStringLiteral("/app-status"), status).has_value();
}

bool StandinProcess::setPlan(const QString& accountId, int maxDevices, bool signOutOldest,
                             const QString& planName) {
    QJsonObject plan{{QStringLiteral("max_devices"), maxDevices},
                     {QStringLiteral("sign_out_oldest"), signOutOldest}};
    if (!planName.isEmpty())
        plan.insert(QStringLiteral("plan_name"), planName);
    return control("PUT", QStringLiteral("/devices/%1/plan").arg(accountId), plan).has_value();
}

QJsonArray StandinProcess::devices(const QString& accountId) {
    const auto reply = control("GET", QStringLiteral("/devices/%1").arg(accountId));
    return reply ? reply->value(QStringLiteral("devices")).toArray() : QJsonArray();
}

bool StandinProcess::removeDevice(const QString& accountId, qint64 deviceId) {
    // The account goes first and the device second, so ("a1", 7) gives /devices/a1/7.
    return control("DELETE", QStringLiteral("/devices/%1/%2").arg(accountId).arg(deviceId))
        .has_value();
}

bool StandinProcess::revokeDevice(const QString& accountId, qint64 deviceId) {
    return control("POST",
                   QStringLiteral("/devices/%1/%2/revoke-token").arg(accountId).arg(deviceId))
        .has_value();
}

bool StandinProcess::markEnrolledElsewhere(const QString& deviceIdHash) {
    return control("POST", QStringLiteral("/enrolled-elsewhere"),
                   {{QStringLiteral("device_id_hash"), deviceIdHash}})
        .has_value();
}

bool StandinProcess::setIssuing(bool available) {
    // setIssuing(false) sends {"available": false}.
    return control("PUT", QStringLiteral("/issuing"), {{QStringLiteral("available"), available}})
        .has_value();
}

QJsonArray StandinProcess::queries() {
    // As with the other list routes, the array sits under a key named like the route.
    const auto reply = control("GET", QStringLiteral("/queries"));
    return reply ? reply->value(QStringLiteral("queries")).toArray() : QJsonArray();
}

QJsonArray StandinProcess::unexpected() {
    const auto reply = control("GET", QStringLiteral("/unexpected"));
    return reply ? reply->value(QStringLiteral("unexpected")).toArray() : QJsonArray();
}

} // namespace pelmora::test
