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

/// The only error callers of ApiClient see for a failed call. It records
/// what happened and carries no display text of ours: the error presenter
/// (core/errors) words it for the user.
class ApiException : public std::exception {
public:
    enum class Kind {
        timeout,            ///< no reply in time
        certificateRefused, ///< the server's certificate was not trusted
        offline,            ///< no connection, or any other transport failure
        cancelled,          ///< the call was cancelled
        validation,         ///< the reply's `detail` was a list (the fields were refused)
        unreadable,         ///< a successful reply that is not a JSON object
        status,             ///< any other reply with a failing status
    };

    explicit ApiException(Kind kind, std::optional<int> statusCode = std::nullopt,
                          std::optional<QString> reason = std::nullopt,
                          std::optional<QString> serverMessage = std::nullopt,
                          std::optional<QVariantMap> details = std::nullopt);

    Kind kind;
    /// The reply's status; none when no reply arrived.
    std::optional<int> statusCode;
    /// `detail.reason` of the reply, or "validation_error".
    std::optional<QString> reason;
    /// The service's own text for the user (`detail.message`, or `detail`
    /// when it was a string), when the reply had a non-empty one.
    std::optional<QString> serverMessage;
    /// The reply's whole `detail` object, when it was one.
    std::optional<QVariantMap> details;
    /// True when no usable reply arrived (time-out, no connection,
    /// certificate refused).
    bool isNetwork = false;

    /// For logs: "ApiException({statusCode}, {reason}): {kind}", absent values
    /// as "null", followed by " — {serverMessage}" when there is one.
    QString toString() const;
    const char* what() const noexcept override;

    /// The error for a failed exchange.
    static ApiException from(const HttpFailure& failure);
    /// The error for a reply with a failing status and its body.
    static ApiException fromReply(int statusCode, const QByteArray& body);
    /// The error for a successful reply whose body is not a JSON object.
    static ApiException unreadable(int statusCode);

private:
    QByteArray m_what;
};

} // namespace pelmora
