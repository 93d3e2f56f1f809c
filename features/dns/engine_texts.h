#pragma once

#include <QString>

namespace pelmora::EngineTexts {

// The engine's own Persian texts, shown to the user as they are.

/// Before the labels of the devices the service signed out for this one.
inline QString signedOutNoticePrefix() {
    return QStringLiteral("چون پلن شما محدود است، ");
}
/// Between two of those labels.
inline QString signedOutNoticeSeparator() {
    return QStringLiteral("، ");
}
/// After the labels.
inline QString signedOutNoticeSuffix() {
    return QStringLiteral(" از حساب خارج شد تا این دستگاه بتواند وصل شود.");
}
/// The tunnel's start failed without saying why.
inline QString connectFailed() {
    return QStringLiteral("اتصال برقرار نشد. کمی بعد دوباره تلاش کنید.");
}
/// Another device of a single-device plan took this one's place.
inline QString signedOutByAnotherDevice() {
    return QStringLiteral("این دستگاه از حساب خارج شد، چون دستگاه دیگری با همین حساب وصل شده است. "
                          "پلن فعلی شما همزمان یک دستگاه را پشتیبانی میکند — برای وصل شدن دوباره "
                          "روی همین دستگاه، دکمهٔ اتصال را بزنید.");
}

} // namespace pelmora::EngineTexts
