#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <optional>

namespace pelmora {

/// How an HTTP exchange with the service failed, before it is turned into
/// the error callers see.
struct HttpFailure {
    enum class Kind {
        timeout,            ///< connect, send or receive time-out
        certificateRefused, ///< the server's certificate was not trusted
        status,             ///< a reply arrived with a status outside 200–299
        cancelled,          ///< the request was cancelled
        other,              ///< no connection, or any other transport failure
    };
    Kind kind = Kind::other;
    /// The reply's status and body, for `status`.
    int statusCode = 0;
    QByteArray body;
    /// The transport's own description, for the debug log only.
    QString transportText;
};

/// The only error callers of ApiClient see for a failed call. `message` is
/// Persian text ready to show and never empty.
class ApiException : public std::exception {
public:
    ApiException(QString message, std::optional<QString> reason, std::optional<int> statusCode,
                 bool isNetwork, std::optional<QVariantMap> details = std::nullopt);

    QString message;
    /// `detail.reason` of the reply, or "validation_error".
    std::optional<QString> reason;
    /// The reply's status; none when no reply arrived.
    std::optional<int> statusCode;
    /// True when no usable reply arrived (time-out, no connection,
    /// certificate refused).
    bool isNetwork = false;
    /// The reply's whole `detail` object, when it was one.
    std::optional<QVariantMap> details;

    /// "ApiException({statusCode}, {reason}): {message}", absent values as "null".
    QString toString() const;
    const char* what() const noexcept override;

    /// The error for a failed exchange.
    static ApiException from(const HttpFailure& failure);
    /// The error for a reply with a failing status and its body.
    static ApiException fromReply(int statusCode, const QByteArray& body);
    /// The error for a successful reply whose body is not a JSON object.
    static ApiException unreadable(int statusCode);
    /// The fallback text for a failing status (none: no reply).
    static QString statusText(std::optional<int> statusCode);

private:
    QByteArray m_what;
};

} // namespace pelmora
