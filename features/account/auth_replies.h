#pragma once

#include "features/account/auth_results.h"

#include <QJsonObject>
#include <chrono>
#include <optional>

namespace pelmora {

/// Readers of the authentication calls' replies. Each either gives a usable
/// value or fails with ApiException; none of them trusts a key's type.
namespace AuthReplies {

/// `resend_after` as whole seconds (a fraction cut off) when it is a number
/// of at least one second; none otherwise (missing, a text, zero, a fraction
/// of a second), so the caller's default applies.
std::optional<std::chrono::seconds> resendAfter(const QJsonObject& reply);

/// A signed-in reply: `access_token` and `refresh_token` non-empty texts
/// and `user` an object. Otherwise the incomplete-sign-in failure (no
/// status, not a network failure); a `user` the Account reader refuses
/// fails as an unreadable reply. Nothing is stored here.
SignedIn signedIn(const QJsonObject& reply);

/// The non-empty text under `key`, or the failure with `reason` (the
/// incomplete-reply reasons of AuthFailure).
QString flowToken(const QJsonObject& reply, QLatin1StringView key, const QString& reason);

/// The `user` object of `me`; when it is not an object, the
/// invalid-session failure with status 401.
Account me(const QJsonObject& reply);

} // namespace AuthReplies
} // namespace pelmora
