/*
 * Turns devices into display values for QML. DeviceCard::of builds one card from a Device and a
 * clock reading. DeviceList::of wraps a whole roster into the allowance wording plus one card per
 * device, each stored as a QVariant. Counts are written in Persian digits, and addresses are
 * masked so the token never shows.
 */
#include "features/devices/device_page.h"

#include "core/util/digits.h"
#include "core/util/relative_age.h"
#include "features/devices/device_screen_texts.h"

#include <QUrl>

namespace pelmora {

namespace {
QString persian(qint64 n) {
    return digits::toPersianDigits(QString::number(n));
}

/// The host, "/", the token's first characters and "…" (or the host and
/// "/…" without them): enough to tell addresses apart, never the token.
QString masked(const Device& device) {
    const QString host = QUrl(device.dohUrl()).host();
    // A host of "dns.host" with prefix "ab12" gives "dns.host/ab12…". An unparsable URL gives an
    // empty host, so the text starts with "/".
    return host + QLatin1Char('/') + device.tokenPrefix() + QChar(0x2026);
}
} // namespace

QString DeviceCard::iconFor(const QString& platform) {
    // Matching ignores case; an empty or unlisted platform falls back to "devices".
    const QString key = platform.toLower();
    if (key == QLatin1StringView("android"))
        return QStringLiteral("phone_android");
    if (key == QLatin1StringView("ios"))
        return QStringLiteral("phone_iphone");
    if (key == QLatin1StringView("windows"))
        return QStringLiteral("desktop_windows");
    if (key == QLatin1StringView("router"))
        return QStringLiteral("router");
    return QStringLiteral("devices");
}

DeviceCard DeviceCard::of(const Device& device, const QDateTime& now) {
    DeviceCard card;
    card.m_id = device.id();
    // The title falls back to the unnamed text, while m_label keeps the raw, possibly empty,
    // label.
    card.m_title = device.label().isEmpty() ? DeviceScreenTexts::unnamed() : device.label();
    card.m_label = device.label();
    card.m_model = device.model();
    card.m_icon = iconFor(device.platform());
    card.m_withoutAddress = !device.isUsable();
    // The age shows only for a usable device with a valid last-seen time; otherwise m_seen stays
    // empty.
    if (device.isUsable() && device.lastSeenAt().isValid())
        card.m_seen = RelativeAge::text(device.lastSeenAt(), now);
    card.m_showsAddress = device.isUsable();
    if (card.m_showsAddress) {
        card.m_maskedAddress = masked(device);
        card.m_address = device.dohUrl();
    }
    return card;
}

DeviceList DeviceList::of(const DeviceRoster& roster, const QDateTime& now) {
    DeviceList list;
    list.m_issuing = roster.issuingAvailable();
    // At the limit only while issuing: used 3 of 3, or 4 of 3, is true; paused issuing is false
    // whatever the counts.
    list.m_atLimit = list.m_issuing && roster.used() >= roster.maxDevices();
    list.m_allowanceTitle =
        DeviceScreenTexts::allowance().arg(persian(roster.used()), persian(roster.maxDevices()));
    if (!list.m_issuing)
        list.m_allowanceMessage = DeviceScreenTexts::issuingPaused();
    else
        list.m_allowanceMessage =
            list.m_atLimit ? DeviceScreenTexts::atLimit() : DeviceScreenTexts::belowLimit();
    for (const Device& device : roster.items())
        list.m_cards.append(QVariant::fromValue(DeviceCard::of(device, now)));
    return list;
}

} // namespace pelmora
