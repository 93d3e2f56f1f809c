#pragma once

#include <QString>

namespace pelmora {

/// The Persian texts of network registration, shown as they are.
struct IdentityTexts {
    /// The plan has no room for another address.
    static QString limitReached() {
        return QStringLiteral(
            "سقف آدرس‌های ثبت‌شده پر است. برای افزودن این شبکه، یکی از "
            "آدرس‌های قبلی را حذف کنید.");
    }
    /// The probe's lookup never reached the service in time.
    static QString lookupNeverArrived() {
        return QStringLiteral("درخواست DNS این دستگاه به سرور پلمورا نرسید. اگر «DNS خصوصی» گوشی "
                              "روشن است، خاموشش کنید.");
    }
    /// The service refused the address without a message of its own.
    static QString notRegistered() { return QStringLiteral("ثبت خودکار این شبکه ممکن نشد."); }
};

} // namespace pelmora
