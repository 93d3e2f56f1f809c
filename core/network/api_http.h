#pragma once

#include "core/network/api_exception.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <utility>

namespace pelmora {

/// A file part of a multipart form (ApiClient::postForm). Put it into the
/// form's map with QVariant::fromValue.
struct ApiFormFile {
    QString fileName;
    QByteArray data;
    QString contentType = QStringLiteral("application/octet-stream");
};

/// The options shared by the API's HTTP clients.
struct ApiClientOptions {
    /// The service's https base address; request paths are appended to it.
    QUrl baseUrl;
    /// "{version}+{build}", sent as X-App-Version.
    QString appVersion;
    /// The release channel's wire name, sent as X-Channel.
    QString channel;
    /// One more CA certificate (PEM) to trust besides the system's roots.
    std::optional<QString> extraCaCertificatePath;
    /// Limit for establishing the connection (TCP and TLS).
    std::chrono::milliseconds connectTimeout{15000};
    /// Limit for the reply to begin after the request was sent, and between
    /// its parts.
    std::chrono::milliseconds receiveTimeout{30000};
};

/// One request to the service, kept whole so that it can be repeated.
struct ApiRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    /// A JSON body, when `hasJsonBody`.
    QByteArray jsonBody;
    bool hasJsonBody = false;
    /// A multipart form, when `isForm`; rebuilt for every send.
    QVariantMap formFields;
    bool isForm = false;
    /// Headers beyond the default ones (Authorization).
    QList<std::pair<QByteArray, QByteArray>> headers;
    /// Set on the repetition after a token renewal, which is never renewed
    /// again.
    bool authRetried = false;

    void setHeader(const QByteArray& name, const QByteArray& value);
};

/// The outcome of one exchange: the reply of a successful status, or how it
/// failed.
struct HttpOutcome {
    std::optional<HttpFailure> failure;
    int statusCode = 0;
    QByteArray body;
};

/// A reply body read as the JSON object the service sends: an empty (or
/// blank) body is an empty object; none when the body is not a JSON object.
std::optional<QJsonObject> replyObject(const QByteArray& body);

/// One HTTP client with the API's base options: base address, the four
/// identifying headers, time-outs, the extra trusted CA, no redirects
/// followed (a 3xx is a failing status, so the bearer token never travels to
/// another origin). It never throws for a failed exchange.
class ApiHttpClient : public QObject {
    Q_OBJECT
public:
    explicit ApiHttpClient(ApiClientOptions options, QObject* parent = nullptr);

    QCoro::Task<HttpOutcome> send(ApiRequest request);

    const ApiClientOptions& options() const { return m_options; }

private:
    QUrl urlFor(const ApiRequest& request) const;

    ApiClientOptions m_options;
    QSslConfiguration m_ssl;
    QNetworkAccessManager m_network;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ApiFormFile)
