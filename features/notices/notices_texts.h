#pragma once

#include <QString>

namespace pelmora::NoticesTexts {

// The Persian texts of the connection notices, shown as they are.

inline QString failedTitle() {
    return QStringLiteral("اتصال برقرار نشد");
}
/// The failure's body when the state carries no message.
inline QString failedBody() {
    return QStringLiteral("برنامه را باز کنید تا علت را ببینید.");
}
inline QString connectedTitle() {
    return QStringLiteral("محافظت فعال شد");
}
/// Connected, before the resolver's host name.
inline QString connectedVia() {
    return QStringLiteral("از طریق ");
}
/// Connected, when the resolver's host is not known.
inline QString connectedBody() {
    return QStringLiteral(
        "درخواست‌های DNS این دستگاه رمزنگاری می‌شود.");
}
/// A captive portal asks for a sign-in before the internet.
inline QString portalTitle() {
    return QStringLiteral("این شبکه صفحهٔ ورود دارد");
}
inline QString offTitle() {
    return QStringLiteral("محافظت خاموش شد");
}
inline QString offBody() {
    return QStringLiteral("درخواست‌های DNS دیگر رمزنگاری نمی‌شود.");
}

} // namespace pelmora::NoticesTexts
