#pragma once

#include <QString>

namespace pelmora::TrayTexts {

// The tray's Persian texts: the icon's hover text and its menu, shown as
// they are.

/// Before every hover text.
inline QString tooltipPrefix() {
    return QStringLiteral("Pelmora DNS — ");
}
/// Connected, before the resolver's host name.
inline QString connectedVia() {
    return QStringLiteral("از طریق ");
}
/// Connected, when the resolver's host is not known.
inline QString protectionOn() {
    return QStringLiteral("محافظت فعال است");
}
inline QString connectFailed() {
    return QStringLiteral("اتصال برقرار نشد");
}
/// Connecting: the hover text's ending and the greyed-out menu item alike.
inline QString connecting() {
    return QStringLiteral("در حال اتصال…");
}
/// Disconnecting: the hover text's ending and the greyed-out menu item alike.
inline QString disconnecting() {
    return QStringLiteral("در حال قطع…");
}
inline QString off() {
    return QStringLiteral("خاموش");
}

// The menu.
inline QString disconnect() {
    return QStringLiteral("قطع اتصال");
}
inline QString retry() {
    return QStringLiteral("تلاش دوباره");
}
inline QString connect() {
    return QStringLiteral("اتصال");
}
inline QString openWindow() {
    return QStringLiteral("باز کردن پنجره");
}
inline QString settings() {
    return QStringLiteral("تنظیمات");
}
inline QString quit() {
    return QStringLiteral("خروج و قطع اتصال");
}

} // namespace pelmora::TrayTexts
