/*
 * Performs one HTTPS exchange with the service and reports it as an HttpOutcome without throwing.
 * ApiHttpClient fixes its TLS trust and redirect policy once, at construction; send builds the
 * URL, adds the identifying and request headers, picks a form, JSON or empty body, and waits for
 * the reply. A ReplyWatch attached to each reply enforces the time limits and records certificate
 * errors, and send then sorts the result into time-out, certificate, status, cancelled or other.
 * replyObject is the shared rule for reading a body as a JSON object.
 */
#include "core/network/api_http.h"

#include <QCoro/QCoroSignal>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QTimer>
#include <memory>

Q_LOGGING_CATEGORY(lcApiHttp, "pelmora.api")

namespace pelmora {
namespace {

// Trust is the system roots plus every certificate in the PEM file; an unreadable file only logs a
// warning and leaves the system roots as they are, and peer verification is on in both cases.
QSslConfiguration sslFor(const ApiClientOptions& options) {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    if (options.extraCaCertificatePath) {
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(*options.extraCaCertificatePath, QSsl::Pem);
        if (extra.isEmpty())
            qCWarning(lcApiHttp, "api: the extra CA certificate file could not be read");
        roots += extra;
    }
    ssl.setCaCertificates(roots);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return ssl;
}

QHttpMultiPart* buildForm(const QVariantMap& fields) {
    // The form is returned without a parent; send hands it to the reply so it lives until the
    // reply is deleted.
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(it.key());
        // Only a value whose type is exactly ApiFormFile becomes a file part with filename and
        // content type; every other value goes as its UTF-8 text, so an int 5 is sent as "5".
        if (it.value().metaType() == QMetaType::fromType<ApiFormFile>()) {
            const auto file = it.value().value<ApiFormFile>();
            disposition += QStringLiteral("; filename=\"%1\"").arg(file.fileName);
            part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
            part.setBody(file.data);
        } else {
            part.setBody(it.value().toString().toUtf8());
        }
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        form->append(part);
    }
    return form;
}

/// Watches one reply's progress and aborts it when a time limit passes:
/// the connect limit until the connection is up, then no limit while the
/// request is sent, then the receive limit until the reply begins and again
/// between its parts.
class ReplyWatch : public QObject {
public:
    // Parented to the reply, so the watch and its timer are deleted with the reply; the connect
    // limit starts at once.
    ReplyWatch(QNetworkReply* reply, const ApiClientOptions& options)
        : QObject(reply)
        , m_reply(reply)
        , m_options(options) {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The flag lets send tell this abort apart from a cancellation, since abort ends the
            // reply with OperationCanceledError.
            timedOut = true;
            m_reply->abort();
        });
        // Encryption done, or the first bytes going up, mark the connection as made and stop the
        // connect timer; nothing is timed while the body uploads.
        connect(reply, &QNetworkReply::encrypted, this, [this] { connected(); });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            if (sent > 0)
                connected();
        });
        connect(reply, &QNetworkReply::requestSent, this, [this] { receiving(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { receiving(); });
        connect(reply, &QNetworkReply::readyRead, this, [this] { receiving(); });
        connect(reply, &QNetworkReply::downloadProgress, this, [this] { receiving(); });
        // Any SSL error is recorded as a refused certificate; the watch itself only sets the flag.
        connect(reply, &QNetworkReply::sslErrors, this,
                [this](const QList<QSslError>&) { certificateRefused = true; });
        m_timer.start(m_options.connectTimeout);
    }

    bool timedOut = false;
    bool certificateRefused = false;

private:
    // Once the reply is being received, a late encrypted or upload signal must not stop the
    // receive timer.
    void connected() {
        if (!m_receiving)
            m_timer.stop();
    }
    void receiving() {
        m_receiving = true;
        // Every sign of progress restarts the receive limit, so it bounds the gap between parts
        // rather than the whole download; a finished reply is not timed again.
        if (!m_reply->isFinished())
            m_timer.start(m_options.receiveTimeout);
    }

    QNetworkReply* m_reply;
    const ApiClientOptions& m_options;
    QTimer m_timer;
    bool m_receiving = false;
};

} // namespace

// Names match without case, so setting "Authorization" over "authorization" replaces the value
// instead of adding a second header; the first insertion's place is kept.
void ApiRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

std::optional<QJsonObject> replyObject(const QByteArray& body) {
    // An empty or whitespace-only body reads as {}; a JSON array, a scalar or broken JSON gives
    // none.
    if (body.trimmed().isEmpty())
        return QJsonObject();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

ApiHttpClient::ApiHttpClient(ApiClientOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_ssl(sslFor(m_options)) {
    // Manager-wide, so no request of this client follows a redirect.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Trailing slashes of the base path are dropped before the request path is appended, so base /api/
// and path /v1/me give /api/v1/me; a path without its leading slash would join straight onto /api.
QUrl ApiHttpClient::urlFor(const ApiRequest& request) const {
    QUrl url = m_options.baseUrl;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + request.path);
    if (!request.query.isEmpty())
        url.setQuery(request.query);
    return url;
}

QCoro::Task<HttpOutcome> ApiHttpClient::send(ApiRequest request) {
    QNetworkRequest wire(urlFor(request));
    wire.setSslConfiguration(m_ssl);
    wire.setRawHeader("Accept", "application/json");
    wire.setRawHeader("X-Auth-Mode", "bearer");
    wire.setRawHeader("X-Platform", "windows");
    wire.setRawHeader("X-App-Version", m_options.appVersion.toUtf8());
    wire.setRawHeader("X-Channel", m_options.channel.toUtf8());
    // Request headers are set after the fixed ones, and setRawHeader replaces a header of the same
    // name, so a request header overrides a fixed one.
    for (const auto& [name, value] : request.headers)
        wire.setRawHeader(name, value);

    QNetworkReply* reply = nullptr;
    if (request.isForm) {
        QHttpMultiPart* form = buildForm(request.formFields);
        reply = m_network.sendCustomRequest(wire, request.method, form);
        // The form had no parent until now; the reply becomes its owner so it lives as long as the
        // upload needs it.
        form->setParent(reply);
    } else if (request.hasJsonBody) {
        wire.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply = m_network.sendCustomRequest(wire, request.method, request.jsonBody);
    } else {
        reply = m_network.sendCustomRequest(wire, request.method);
    }
    // deleteLater leaves the deletion to the event loop, and the owner makes it happen on every
    // path out of the coroutine.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    auto* watch = new ReplyWatch(reply, m_options);

    // A reply can already be finished when it is returned; waiting for finished then would never
    // resume.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);

    HttpOutcome outcome;
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    // Transport failures have codes below 200; the codes from 200 up name a
    // failing HTTP status, whose reply is still whole.
    const bool replied = status > 0 && (error == QNetworkReply::NoError || int(error) >= 200);
    // Order decides the kind: a time-out of the watch wins over the cancellation its abort caused,
    // a certificate problem comes next, and only then is a real reply read. A 404 has error
    // ContentNotFoundError (203) and status 404, so it counts as replied and its body is kept.
    if (watch->timedOut) {
        outcome.failure = HttpFailure{HttpFailure::Kind::timeout, 0, {}, reply->errorString()};
    } else if (watch->certificateRefused || error == QNetworkReply::SslHandshakeFailedError) {
        outcome.failure =
            HttpFailure{HttpFailure::Kind::certificateRefused, 0, {}, reply->errorString()};
    } else if (replied) {
        outcome.statusCode = status;
        outcome.body = reply->readAll();
        // A 3xx reply is a failure too, as redirects are never followed.
        if (status < 200 || status > 299)
            outcome.failure =
                HttpFailure{HttpFailure::Kind::status, status, outcome.body, QString()};
    } else if (error == QNetworkReply::TimeoutError) {
        outcome.failure = HttpFailure{HttpFailure::Kind::timeout, 0, {}, reply->errorString()};
    } else if (error == QNetworkReply::OperationCanceledError) {
        // Reached when the reply was aborted by something other than the watch.
        outcome.failure = HttpFailure{HttpFailure::Kind::cancelled, 0, {}, reply->errorString()};
    } else {
        outcome.failure = HttpFailure{HttpFailure::Kind::other, 0, {}, reply->errorString()};
    }
    // The path only: neither headers nor query values reach the log.
    if (outcome.failure && outcome.failure->kind != HttpFailure::Kind::status)
        qCDebug(lcApiHttp, "api: %s %s failed in transport: %s", request.method.constData(),
                qUtf8Printable(request.path), qUtf8Printable(outcome.failure->transportText));
    else
        qCDebug(lcApiHttp, "api: %s %s -> %d", request.method.constData(),
                qUtf8Printable(request.path), outcome.statusCode);
    co_return outcome;
}

} // namespace pelmora
