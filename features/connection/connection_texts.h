#pragma once

#include <QString>

namespace pelmora::ConnectionTexts {

// The connection feature's Persian texts, shown to the user as they are.
// Standard fault texts and port-holder advice come from the error presenter.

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
/// The user removed this computer from the account's devices.
inline QString thisDeviceRevoked() {
    return QStringLiteral(
        "این دستگاه از فهرست دستگاه‌ها حذف شد و اتصال قطع شد. برای وصل شدن "
        "دوباره، دکمهٔ اتصال را بزنید.");
}
/// Another device of a single-device plan took this one's place.
inline QString signedOutByAnotherDevice() {
    return QStringLiteral("این دستگاه از حساب خارج شد، چون دستگاه دیگری با همین حساب وصل شده "
                          "است. پلن فعلی شما همزمان یک دستگاه را پشتیبانی "
                          "می‌کند — برای وصل شدن دوباره روی "
                          "همین دستگاه، دکمهٔ اتصال را بزنید.");
}

/// No address was found for the resolver host.
inline QString resolverHostNotFound() {
    return QStringLiteral(
        "نشانی سرور پلمورا پیدا نشد. اتصال اینترنت خود را بررسی کنید و دوباره تلاش کنید.");
}
/// Connected, but the forwarder did not answer its own probe.
inline QString selfTestUnanswered() {
    return QStringLiteral("اتصال برقرار شد، اما آزمایش داخلی برنامه "
                          "بی‌پاسخ ماند. اگر صفحه‌ها باز "
                          "نمی‌شوند، اتصال را قطع کنید تا "
                          "تنظیمات DNS ویندوز به حالت قبل برگردد.");
}
/// Connected, but for a while no query was answered while queries kept failing.
inline QString noAnswersFromResolver() {
    return QStringLiteral("پاسخی از سرور DNS پلمورا "
                          "نمی‌رسد. اتصال اینترنت "
                          "خود را بررسی کنید؛ اگر مشکل "
                          "ادامه داشت، یک بار قطع و "
                          "دوباره وصل شوید.");
}
/// Connected, but the system's lookups do not reach the forwarder.
inline QString systemNotAsking() {
    return QStringLiteral(
        "اتصال برقرار است، اما ویندوز پرسش‌های DNS خود "
        "را به پلمورا نمی‌فرستد، پس سرویس‌ها اعمال "
        "نمی‌شوند. معمولاً یک برنامهٔ DNS یا VPN دیگر، یا "
        "«DNS رمزنگاری‌شده» در تنظیمات مرورگر، جلوی آن "
        "را گرفته است. آن‌ها را خاموش کنید و دوباره وصل "
        "شوید.");
}

/// A disconnect could not put the previous DNS settings back.
inline QString previousDnsNotBack() {
    return QStringLiteral(
        "تنظیمات قبلی DNS هنوز برنگشته است، پس پلمورا همچنان "
        "به پرسش‌های DNS پاسخ می‌دهد تا اینترنت شما قطع نشود. "
        "دوباره اتصال را قطع کنید و اجازهٔ مدیر سیستم را تأیید "
        "کنید؛ اگر نشد، تنظیمات در اجرای بعدی برنامه "
        "برگردانده می‌شود.");
}
/// DNS left switched by an earlier run could not be put back before a connect.
inline QString previousDnsNotBackBeforeConnect() {
    return QStringLiteral(
        "تنظیمات قبلی DNS هنوز برنگشته است و تا برنگردد اتصال "
        "تازه‌ای برقرار نمی‌شود. دوباره تلاش کنید و اجازهٔ مدیر "
        "سیستم را تأیید کنید.");
}

/// The administrator consent prompt went unanswered for too long.
inline QString permissionTimedOut() {
    return QStringLiteral(
        "پنجرهٔ اجازهٔ مدیر سیستم بی‌پاسخ ماند و مهلت آن تمام شد. "
        "دوباره وصل شوید و در پنجرهٔ ویندوز «بله» را بزنید.");
}

// The home screen's words for the connection: the status panel's title and
// detail per phase, and the connect button as a screen reader announces it.

inline QString offTitle() {
    return QStringLiteral("خاموش");
}
inline QString offDetail() {
    return QStringLiteral(
        "درخواست‌های DNS این دستگاه از مسیر شبکه‌ای که به آن وصل‌اید می‌رود.");
}
inline QString enrollingTitle() {
    return QStringLiteral("در حال آماده‌سازی");
}
inline QString enrollingDetail() {
    return QStringLiteral("گرفتن نشانی اختصاصی این دستگاه…");
}
inline QString awaitingPermissionTitle() {
    return QStringLiteral("در انتظار اجازه");
}
inline QString awaitingPermissionDetail() {
    return QStringLiteral("برای هدایت DNS، اجازهٔ ساخت VPN لازم است.");
}
inline QString startingTitle() {
    return QStringLiteral("در حال اتصال");
}
inline QString startingDetail() {
    return QStringLiteral("برقراری مسیر رمزنگاری‌شده…");
}
inline QString connectedTitle() {
    return QStringLiteral("محافظت فعال است");
}
/// Before the resolver's host name.
inline QString connectedViaPrefix() {
    return QStringLiteral("از طریق ");
}
/// Connected, without a host name to show.
inline QString connectedEncrypted() {
    return QStringLiteral("DNS رمزنگاری‌شده");
}
inline QString stoppingTitle() {
    return QStringLiteral("در حال قطع");
}
inline QString stoppingDetail() {
    return QStringLiteral("بازگرداندن تنظیمات شبکه…");
}
inline QString failedTitle() {
    return QStringLiteral("اتصال برقرار نشد");
}

inline QString buttonConnected() {
    return QStringLiteral("اتصال برقرار است. برای قطع، لمس کنید");
}
inline QString buttonIdle() {
    return QStringLiteral("برای اتصال لمس کنید");
}
inline QString buttonWorking() {
    return QStringLiteral("در حال اتصال");
}

} // namespace pelmora::ConnectionTexts
