/*
 * Reads authentication replies into usable values, or throws an ApiException built by
 * failIncomplete. Text keys go through nonEmptyText, so an empty string counts the same as a
 * missing key or one of another type. The resend delay is the one optional value: when it is
 * unusable, none is returned rather than a failure.
 */
#include "features/account/auth_replies.h"

#include "core/network/api_exception.h"
#include "features/account/auth_failure.h"

#include <QJsonValue>
#include <algorithm>
#include <cmath>

namespace pelmora::AuthReplies {

namespace {
// With a status the failure is a status failure (me passes 401); without one it is an unreadable
// reply. In both cases the reason carries the AuthFailure text.
[[noreturn]] void failIncomplete(const QString& reason, std::optional<int> status = std::nullopt) {
    throw ApiException(status ? ApiException::Kind::status : ApiException::Kind::unreadable, status,
                       reason);
}

/// A non-empty text, or none.
std::optional<QString> nonEmptyText(const QJsonValue& value) {
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}
} // namespace

std::optional<std::chrono::seconds> resendAfter(const QJsonObject& reply) {
    const QJsonValue value = reply.value(QLatin1StringView("resend_after"));
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = std::floor(value.toDouble());
    // A day is far beyond any resend delay; larger values are cut there so
    // a countdown never overflows.
    constexpr double kLongest = 24 * 60 * 60;
    // The negated comparison also turns away NaN. A value of 0.7 floors to 0 and gives none; 90.9
    // floors to 90 seconds.
    if (!(seconds >= 1))
        return std::nullopt;
    // A value of 100000 is cut to 86400 seconds.
    return std::chrono::seconds(qint64(std::min(seconds, kLongest)));
}

SignedIn signedIn(const QJsonObject& reply) {
    const std::optional<QString> access =
        nonEmptyText(reply.value(QLatin1StringView("access_token")));
    const std::optional<QString> refresh =
        nonEmptyText(reply.value(QLatin1StringView("refresh_token")));
    const QJsonValue user = reply.value(QLatin1StringView("user"));
    // Account::fromJson runs only after all three checks pass, so a missing token is reported
    // before anything about the user.
    if (!access || !refresh || !user.isObject())
        failIncomplete(AuthFailure::incompleteSignIn());
    return SignedIn{TokenPair{*access, *refresh}, Account::fromJson(user.toObject())};
}

QString flowToken(const QJsonObject& reply, QLatin1StringView key, const QString& reason) {
    const std::optional<QString> token = nonEmptyText(reply.value(key));
    if (!token)
        failIncomplete(reason);
    return *token;
}

Account me(const QJsonObject& reply) {
    const QJsonValue user = reply.value(QLatin1StringView("user"));
    // The 401 status makes this a status failure with code 401 rather than an unreadable reply.
    if (!user.isObject())
        failIncomplete(AuthFailure::sessionInvalid(), 401);
    return Account::fromJson(user.toObject());
}

} // namespace pelmora::AuthReplies
