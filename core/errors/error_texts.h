#pragma once

#include <QString>

namespace pelmora::ErrorTexts {

// The standard Persian texts for errors of the core: failed calls to the
// service, connection faults and who holds the DNS port. Shown as they are.

// A call to the service that failed without a reply.

/// The service did not answer in time.
inline QString timeout() {
    return QStringLiteral("ارتباط با سرور برقرار نشد. اتصال اینترنت خود را بررسی کنید.");
}
/// The service's certificate was not trusted.
inline QString certificateRefused() {
    return QStringLiteral("گواهی امنیتی سرور تأیید نشد. ممکن است "
                          "شبکه‌ای که به آن وصل‌اید ارتباط را "
                          "دستکاری کند.");
}
/// The call was cancelled.
inline QString cancelled() {
    return QStringLiteral("درخواست لغو شد.");
}
/// No connection, or any other transport failure.
inline QString offline() {
    return QStringLiteral("اتصال به اینترنت برقرار نیست.");
}

// A call to the service whose reply was a failure or could not be read.

/// The service refused the fields that were sent.
inline QString validation() {
    return QStringLiteral("اطلاعات ارسال‌شده معتبر نیست.");
}
/// A successful reply that is not a JSON object.
inline QString unreadable() {
    return QStringLiteral("پاسخ سرور قابل خواندن نبود.");
}
/// A failure without a status.
inline QString unknown() {
    return QStringLiteral("خطای ناشناخته‌ای رخ داد.");
}
/// Status 401.
inline QString signInRequired() {
    return QStringLiteral("برای ادامه باید وارد حساب خود شوید.");
}
/// Status 403.
inline QString forbidden() {
    return QStringLiteral("به این بخش دسترسی ندارید.");
}
/// Status 404.
inline QString notFound() {
    return QStringLiteral("موردی پیدا نشد.");
}
/// Status 429.
inline QString tooManyRequests() {
    return QStringLiteral("تعداد درخواست‌ها زیاد بود. کمی بعد "
                          "دوباره تلاش کنید.");
}
/// Any other status below 500.
inline QString requestFailed() {
    return QStringLiteral("درخواست انجام نشد.");
}
/// Status 500 or above.
inline QString serverUnavailable() {
    return QStringLiteral("سرور در حال حاضر پاسخ نمی‌دهد. کمی "
                          "بعد دوباره تلاش کنید.");
}

// Why a connection attempt or a connection failed.

inline QString permissionRefused() {
    return QStringLiteral("برای تغییر DNS دستگاه، باید اجازهٔ ساخت VPN را بدهید. این اجازه فقط "
                          "برای هدایت درخواست‌های DNS استفاده "
                          "می‌شود و بقیهٔ ترافیک شما از مسیر "
                          "همیشگی خودش می‌رود.");
}
inline QString notEnrolled() {
    return QStringLiteral("این دستگاه هنوز نشانی اختصاصی ندارد.");
}
inline QString tokenRejected() {
    return QStringLiteral("نشانی اختصاصی این دستگاه دیگر معتبر نیست. در حال گرفتن نشانی تازه…");
}
inline QString resolverUnreachable() {
    return QStringLiteral("سرور DNS پاسخ نداد. تنظیمات دستگاه شما تغییری نکرد؛ اتصال اینترنت "
                          "را بررسی کنید و دوباره تلاش کنید.");
}
inline QString portInUse() {
    return QStringLiteral(
        "برنامهٔ دیگری روی این کامپیوتر پورت DNS را گرفته است. اگر Mobile hotspot ویندوز روشن "
        "است آن را خاموش کنید، نسخهٔ دیگر همین برنامه را ببندید، یا "
        "سرویس‌های DNS دیگر مثل Acrylic و dnscrypt را متوقف کنید.");
}
inline QString needsAdministrator() {
    return QStringLiteral("برای تغییر DNS ویندوز، برنامه باید با دسترسی مدیر (Administrator) "
                          "اجرا شود. برنامه را ببندید، روی آیکن آن "
                          "راست‌کلیک کنید و «Run as administrator» را "
                          "بزنید.");
}
inline QString noNetworkInterface() {
    return QStringLiteral(
        "هیچ کارت شبکهٔ فعالی روی این کامپیوتر پیدا نشد. تنظیمات دستگاه شما تغییری نکرد؛ به یک "
        "شبکهٔ Wi-Fi یا کابل شبکه متصل شوید و دوباره تلاش کنید.");
}
/// Any other fault.
inline QString disconnected() {
    return QStringLiteral("اتصال قطع شد.");
}

// Who holds the DNS port, and what the user can do about it.

/// Another copy of this program; `%1` is its process id.
inline QString portHeldByOurself() {
    return QStringLiteral("یک نسخهٔ دیگر از همین برنامه (شمارهٔ %1) هنوز در حال اجراست و پورت "
                          "DNS را نگه داشته است. آن را از Task Manager ببندید یا کامپیوتر را "
                          "یک بار راه‌اندازی مجدد کنید.");
}
/// Windows' Internet Connection Sharing (Mobile hotspot), or a service host
/// whose service is not known.
inline QString portHeldByWindowsService() {
    return QStringLiteral(
        "پورت DNS در اختیار سرویس اشتراک اتصال اینترنت ویندوز (Internet Connection Sharing) "
        "است. اگر Mobile hotspot روشن است آن را خاموش کنید و دوباره تلاش کنید.");
}
/// The network service of Windows' virtual machines (WSL, Hyper-V, Docker).
inline QString portHeldByVirtualMachines() {
    return QStringLiteral(
        "پورت DNS در اختیار سرویس شبکهٔ "
        "ماشین‌های مجازی ویندوز (WSL، Hyper-V یا Docker) است. "
        "آن‌ها را ببندید یا کامپیوتر را یک بار "
        "راه‌اندازی مجدد کنید و دوباره تلاش کنید.");
}
/// Another Windows service; `%1` is its name.
inline QString portHeldByService() {
    return QStringLiteral("پورت DNS در اختیار سرویس ویندوزی «%1» است. آن سرویس را از بخش "
                          "Services ویندوز متوقف کنید و دوباره تلاش کنید.");
}
/// Any other program; `%1` is its name.
inline QString portHeldByOtherProgram() {
    return QStringLiteral("پورت DNS در اختیار «%1» است. آن برنامه را ببندید و دوباره تلاش کنید.");
}

} // namespace pelmora::ErrorTexts
