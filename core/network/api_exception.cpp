/*
 * Builds ApiException from what the HTTP layer reported: transport failures map to their own
 * kinds, and a reply with a failing status is searched for the service's detail field. The
 * constructor derives isNetwork from the kind and stores the log text in m_what, so what() returns
 * a pointer that lives as long as the exception.
 */
#include "core/network/api_exception.h"

#include "core/network/api_http.h"

#include <QJsonObject>
#include <QJsonValue>

namespace pelmora {
namespace {
// The kind's name for the log; status, and any unlisted value, print as "status".
QString kindName(ApiException::Kind kind) {
    switch (kind) {
    case ApiException::Kind::timeout:
        return QStringLiteral("timeout");
    case ApiException::Kind::certificateRefused:
        return QStringLiteral("certificateRefused");
    case ApiException::Kind::offline:
        return QStringLiteral("offline");
    case ApiException::Kind::cancelled:
        return QStringLiteral("cancelled");
    case ApiException::Kind::validation:
        return QStringLiteral("validation");
    case ApiException::Kind::unreadable:
        return QStringLiteral("unreadable");
    case ApiException::Kind::status:
        break;
    }
    return QStringLiteral("status");
}

/// A non-empty string, or none.
std::optional<QString> textOf(const QJsonValue& value) {
    // Non-strings (numbers, null, objects) and empty strings both give none, so serverMessage is
    // absent rather than empty.
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}
} // namespace

// m_what is built last from toString, which reads the members set above; m_what is declared after
// all of them, so they are already initialised.
ApiException::ApiException(Kind kind_, std::optional<int> statusCode_,
                           std::optional<QString> reason_, std::optional<QString> serverMessage_,
                           std::optional<QVariantMap> details_)
    : kind(kind_)
    , statusCode(statusCode_)
    , reason(std::move(reason_))
    , serverMessage(std::move(serverMessage_))
    , details(std::move(details_))
    , isNetwork(kind_ == Kind::timeout || kind_ == Kind::certificateRefused ||
                kind_ == Kind::offline)
    , m_what(toString().toUtf8()) {}

QString ApiException::toString() const {
    const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
    const QString why = reason ? *reason : QStringLiteral("null");
    // For example status 403, reason "expired" and kind status give "ApiException(403, expired):
    // status"; a time-out gives "ApiException(null, null): timeout".
    QString text = QStringLiteral("ApiException(%1, %2): %3").arg(status, why, kindName(kind));
    if (serverMessage)
        text += QStringLiteral(" — ") + *serverMessage;
    return text;
}

const char* ApiException::what() const noexcept {
    return m_what.constData();
}

ApiException ApiException::fromReply(int statusCode, const QByteArray& body) {
    // A body that is not a JSON object, or an object without detail, ends as a bare status error
    // with no reason, message or details.
    if (const std::optional<QJsonObject> object = replyObject(body)) {
        const auto found = object->constFind(QLatin1String("detail"));
        if (found != object->constEnd()) {
            const QJsonValue detail = *found;
            // An object detail gives its reason when it is a string (even an empty one), its
            // non-empty message, and the whole object as details; {"detail": {"reason":
            // "expired"}} gives kind status with reason expired and no message.
            if (detail.isObject()) {
                const QJsonObject detailObject = detail.toObject();
                const QJsonValue why = detailObject.value(QLatin1String("reason"));
                std::optional<QString> reason;
                if (why.isString())
                    reason = why.toString();
                return ApiException(Kind::status, statusCode, reason,
                                    textOf(detailObject.value(QLatin1String("message"))),
                                    detailObject.toVariantMap());
            }
            // A list detail marks refused fields: kind validation with the fixed reason
            // validation_error and no server message, so the presenter shows the standard
            // validation text.
            if (detail.isArray())
                return ApiException(Kind::validation, statusCode,
                                    QStringLiteral("validation_error"));
            // Any other detail: a non-empty string becomes the server message; a number, null or
            // empty string gives none.
            return ApiException(Kind::status, statusCode, std::nullopt, textOf(detail));
        }
    }
    return ApiException(Kind::status, statusCode);
}

ApiException ApiException::unreadable(int statusCode) {
    return ApiException(Kind::unreadable, statusCode);
}

// Only status failures keep their status and body; the transport kinds carry no status, and other
// becomes offline.
ApiException ApiException::from(const HttpFailure& failure) {
    switch (failure.kind) {
    case HttpFailure::Kind::timeout:
        return ApiException(Kind::timeout);
    case HttpFailure::Kind::certificateRefused:
        return ApiException(Kind::certificateRefused);
    case HttpFailure::Kind::status:
        return fromReply(failure.statusCode, failure.body);
    case HttpFailure::Kind::cancelled:
        return ApiException(Kind::cancelled);
    case HttpFailure::Kind::other:
        break;
    }
    return ApiException(Kind::offline);
}

} // namespace pelmora
