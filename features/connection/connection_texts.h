#pragma once

#include "core/dns/resolver_check.h"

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
/// The resolver gives no answers because this computer has no network.
inline QString offline() {
    return QStringLiteral(
        "این رایانه به هیچ شبکه‌ای وصل نیست. کابل شبکه یا "
        "وای‌فای را بررسی کنید؛ همین که اینترنت برگردد، "
        "پلمورا خودش دوباره پاسخ می‌دهد.");
}
/// The network works, but the resolver's port 443 gives no connection.
inline QString resolverPortUnreachable() {
    return QStringLiteral(
        "اینترنت وصل است، اما سرور پلمورا روی درگاه ۴۴۳ در "
        "دسترس نیست؛ احتمالاً این شبکه آن را مسدود کرده است. "
        "اگر با شبکهٔ دیگری (مثلاً اینترنت همراه) وصل شوید، "
        "معمولاً درست می‌شود؛ اگر ادامه داشت، به پشتیبانی "
        "خبر دهید.");
}
/// The TLS handshake with the resolver is cut, or another certificate shows.
inline QString tlsInterference() {
    return QStringLiteral(
        "اتصال رمزنگاری‌شده به سرور پلمورا در میانهٔ راه "
        "قطع یا با گواهی دیگری جایگزین می‌شود؛ این نشانهٔ "
        "دست‌کاری در شبکه است. هیچ پرسشی بدون رمزنگاری "
        "فرستاده نمی‌شود. شبکهٔ دیگری را امتحان کنید یا "
        "گزارش عیب‌یابی را برای پشتیبانی بفرستید.");
}

/// The advice for `trouble`; for `none`, the text of an outage whose
/// cause no check could tell.
inline QString troubleAdvice(ResolverTrouble trouble) {
    switch (trouble) {
    case ResolverTrouble::offline:
        return offline();
    case ResolverTrouble::portUnreachable:
        return resolverPortUnreachable();
    case ResolverTrouble::interference:
        return tlsInterference();
    case ResolverTrouble::none:
        break;
    }
    return noAnswersFromResolver();
}

/// The system reports a sign-in page (a hotel's, a café's, a train's).
inline QString portalOffer() {
    return QStringLiteral(
        "این شبکه پیش از وصل شدن به اینترنت، صفحهٔ ورود "
        "می‌خواهد و آن صفحه بدون DNS خود شبکه باز نمی‌شود. "
        "برای باز کردن آن، DNS شبکه برای مدت کوتاهی و بدون "
        "رمزنگاری به کار می‌رود.");
}
/// The button that opens the sign-in page through the network's own DNS.
inline QString portalOpen() {
    return QStringLiteral("باز کردن صفحهٔ ورود شبکه");
}
/// While the network's own DNS answers, before the minutes and seconds left.
inline QString portalOpenPrefix() {
    return QStringLiteral("پرسش‌های DNS تا ");
}
/// After the time left.
inline QString portalOpenSuffix() {
    return QStringLiteral(
        " دیگر بدون رمزنگاری از DNS شبکه پاسخ می‌گیرند. "
        "پس از ورود به شبکه، پلمورا خودش به DNS رمزنگاری‌شده "
        "برمی‌گردد.");
}
/// Ends the network's own DNS at once.
inline QString portalClose() {
    return QStringLiteral("بازگشت به DNS رمزنگاری‌شده");
}
/// No network servers were recorded at connect: the offer cannot help.
inline QString portalNoServers() {
    return QStringLiteral(
        "این شبکه صفحهٔ ورود می‌خواهد، اما DNS خود شبکه "
        "شناخته نشد. اتصال را قطع کنید، وارد شبکه شوید و "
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
