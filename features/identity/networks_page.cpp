/*
 * Turns an identity status into the fixed values the registered-networks screen binds to.
 * NetworksPage::of picks the current network's title and tone, fills its card texts and the
 * active-of-allowed chip, and builds one NetworkRow per address through NetworkRow::of, wrapped in
 * QVariant for QML. Each address passes through shownAddress, and each number through the
 * Persian-digit helper.
 */
#include "features/identity/networks_page.h"

#include "core/util/digits.h"
#include "features/identity/networks_texts.h"

namespace pelmora {

QString shownAddress(const QString& address) {
    // U+2066 and U+2069 are the Unicode left-to-right isolate and pop-directional-isolate marks,
    // placed around the text after its digits are converted.
    return QChar(0x2066) + digits::toPersianDigits(address) + QChar(0x2069);
}

namespace {
QString persian(qint64 n) {
    return digits::toPersianDigits(QString::number(n));
}

QString inactiveReason(const std::optional<QString>& reason) {
    // An absent reason compares unequal to every text, so it falls through to the generic inactive
    // text, as any unknown reason does.
    if (reason == QStringLiteral("unverified"))
        return NetworksTexts::unverified();
    if (reason == QStringLiteral("replaced"))
        return NetworksTexts::replaced();
    if (reason == QStringLiteral("cap"))
        return NetworksTexts::outsideCap();
    return NetworksTexts::inactive();
}
} // namespace

NetworkRow NetworkRow::of(const AuthorizedIp& ip) {
    NetworkRow row;
    row.m_id = ip.id();
    row.m_address = shownAddress(ip.ip());
    row.m_active = ip.isActive();
    row.m_current = ip.isCurrent();
    if (ip.isActive()) {
        row.m_detail = ip.asnOrg().value_or(QString());
    } else {
        row.m_detail = inactiveReason(ip.inactiveReason());
        row.m_detailWarns = true;
    }
    // The question is built from the already wrapped address, so the isolate marks travel into the
    // Persian message too.
    row.m_removeQuestion = NetworksTexts::removeMessage().arg(row.m_address);
    return row;
}

NetworksPage NetworksPage::of(const IdentityStatus& status) {
    NetworksPage page;
    page.m_hasCurrent = status.currentIp().has_value();
    const bool belowLimit = status.activeCount() < status.maxIps();
    // Registered is checked before blocked, and the limit only decides when neither holds: 3
    // active of 3 allowed gives the full title in warning, 2 of 3 gives the unregistered title in
    // info.
    if (status.currentIpRegistered()) {
        page.m_currentTitle = NetworksTexts::registered();
        page.m_currentTone = NetworkTone::good;
    } else if (status.currentIpBlocked()) {
        page.m_currentTitle = NetworksTexts::blocked();
        page.m_currentTone = NetworkTone::warning;
    } else if (belowLimit) {
        page.m_currentTitle = NetworksTexts::unregistered();
        page.m_currentTone = NetworkTone::info;
    } else {
        page.m_currentTitle = NetworksTexts::full();
        page.m_currentTone = NetworkTone::warning;
    }
    // Without a current address the card's address stays empty.
    if (status.currentIp())
        page.m_currentAddress = shownAddress(*status.currentIp());
    page.m_currentCountry = status.currentIpCountry().value_or(QString());
    page.m_currentOrg = status.currentIpOrg().value_or(QString());
    page.m_currentWarning = status.currentIpWarning().value_or(QString());
    page.m_registerable = status.currentIpIsRegisterable();
    // Both the unregistered and the full case are highlighted, since only registered and blocked
    // are excluded.
    page.m_currentHighlighted = !status.currentIpRegistered() && !status.currentIpBlocked();
    page.m_count =
        NetworksTexts::count().arg(persian(status.activeCount()), persian(status.maxIps()));
    // This is the exact complement of belowLimit above, so the chip's limit state always agrees
    // with the full-title choice.
    page.m_atLimit = status.activeCount() >= status.maxIps();
    for (const AuthorizedIp& ip : status.ips())
        page.m_rows.append(QVariant::fromValue(NetworkRow::of(ip)));
    return page;
}

} // namespace pelmora
