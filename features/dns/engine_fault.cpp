/*
 * Maps each EngineFault to the Persian text shown when no more specific advice comes with the
 * fault. A single switch returns one literal for each named fault. The function ends with a
 * fallback return, so every path gives a text.
 */
#include "features/dns/engine_fault.h"

namespace pelmora {

QString standardMessage(EngineFault fault) {
    switch (fault) {
    case EngineFault::permissionRefused:
        return QStringLiteral(
            "برای تغییر DNS دستگاه، باید اجازهٔ ساخت VPN را بدهید. این اجازه فقط برای هدایت "
            "درخواستهای DNS استفاده میشود و بقیهٔ ترافیک شما از مسیر همیشگی خودش میرود.");
    case EngineFault::notEnrolled:
        return QStringLiteral("این دستگاه هنوز نشانی اختصاصی ندارد.");
    case EngineFault::tokenRejected:
        return QStringLiteral("نشانی اختصاصی این دستگاه دیگر معتبر نیست. در حال گرفتن نشانی تازه…");
    case EngineFault::resolverUnreachable:
        return QStringLiteral("سرور DNS پاسخ نداد. تنظیمات دستگاه شما تغییری نکرد؛ اتصال اینترنت "
                              "را بررسی کنید و دوباره تلاش کنید.");
    case EngineFault::portInUse:
        return QStringLiteral(
            "برنامهٔ دیگری روی این کامپیوتر پورت DNS را گرفته است. اگر Mobile hotspot ویندوز روشن "
            "است آن را خاموش کنید، نسخهٔ دیگر همین برنامه را ببندید، یا سرویسهای DNS دیگر مثل "
            "Acrylic و dnscrypt را متوقف کنید.");
    case EngineFault::needsAdministrator:
        return QStringLiteral(
            "برای تغییر DNS ویندوز، برنامه باید با دسترسی مدیر (Administrator) اجرا شود. برنامه "
            "را ببندید، روی آیکن آن راستکلیک کنید و «Run as administrator» را بزنید.");
    case EngineFault::noNetworkInterface:
        return QStringLiteral(
            "هیچ کارت شبکهٔ فعالی روی این کامپیوتر پیدا نشد. تنظیمات دستگاه شما تغییری نکرد؛ به "
            "یک شبکهٔ Wi-Fi یا کابل شبکه متصل شوید و دوباره تلاش کنید.");
    // unknown has no text of its own: it breaks out of the switch so that it shares the fallback
    // below.
    case EngineFault::unknown:
        break;
    }
    // Reached for unknown and also for any integer cast to EngineFault that matches no case.
    return QStringLiteral("اتصال قطع شد.");
}

} // namespace pelmora
