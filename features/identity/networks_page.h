#pragma once

#include "features/identity/authorized_ip.h"
#include "features/identity/identity_status.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// The colour role of a line of the registered-networks screen.
enum class NetworkTone { good, warning, info, muted };

namespace NetworkToneQmlNs {
Q_NAMESPACE
enum Tone {
    Good = int(NetworkTone::good),
    Warning = int(NetworkTone::warning),
    Info = int(NetworkTone::info),
    Muted = int(NetworkTone::muted),
};
Q_ENUM_NS(Tone)
} // namespace NetworkToneQmlNs
static_assert(int(NetworkToneQmlNs::Muted) == int(NetworkTone::muted));

/// An address in Persian digits, isolated left to right so its dots and
/// colons keep their order in a right-to-left line.
QString shownAddress(const QString& address);

/// One registered address. Immutable.
class NetworkRow {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString address READ address CONSTANT FINAL)
    Q_PROPERTY(bool active READ active CONSTANT FINAL)
    /// The computer is on this network now: the "همین حالا" chip.
    Q_PROPERTY(bool current READ current CONSTANT FINAL)
    /// The operator of an active address, or why an inactive one does not
    /// serve; empty for an active address without an operator.
    Q_PROPERTY(QString detail READ detail CONSTANT FINAL)
    /// The detail says why the address does not serve (in warning).
    Q_PROPERTY(bool detailWarns READ detailWarns CONSTANT FINAL)
    /// The removal's question, with the address.
    Q_PROPERTY(QString removeQuestion READ removeQuestion CONSTANT FINAL)
public:
    static NetworkRow of(const AuthorizedIp& ip);

    qint64 id() const { return m_id; }
    const QString& address() const { return m_address; }
    bool active() const { return m_active; }
    bool current() const { return m_current; }
    const QString& detail() const { return m_detail; }
    bool detailWarns() const { return m_detailWarns; }
    const QString& removeQuestion() const { return m_removeQuestion; }

    friend bool operator==(const NetworkRow&, const NetworkRow&) = default;

private:
    qint64 m_id = 0;
    QString m_address;
    bool m_active = false;
    bool m_current = false;
    QString m_detail;
    bool m_detailWarns = false;
    QString m_removeQuestion;
};

/// What the registered-networks screen shows of a status. Immutable.
class NetworksPage {
    Q_GADGET
    /// The status names the current address: its card shows.
    Q_PROPERTY(bool hasCurrent READ hasCurrent CONSTANT FINAL)
    Q_PROPERTY(QString currentTitle READ currentTitle CONSTANT FINAL)
    Q_PROPERTY(pelmora::NetworkToneQmlNs::Tone currentTone READ qmlCurrentTone CONSTANT FINAL)
    Q_PROPERTY(QString currentAddress READ currentAddress CONSTANT FINAL)
    Q_PROPERTY(QString currentCountry READ currentCountry CONSTANT FINAL)
    Q_PROPERTY(QString currentOrg READ currentOrg CONSTANT FINAL)
    Q_PROPERTY(QString currentWarning READ currentWarning CONSTANT FINAL)
    /// "ثبت این شبکه" shows.
    Q_PROPERTY(bool registerable READ registerable CONSTANT FINAL)
    /// Neither registered nor blocked: the card is highlighted.
    Q_PROPERTY(bool currentHighlighted READ currentHighlighted CONSTANT FINAL)
    /// "{active} از {max}" in Persian digits.
    Q_PROPERTY(QString count READ count CONSTANT FINAL)
    Q_PROPERTY(bool atLimit READ atLimit CONSTANT FINAL)
    /// The rows (NetworkRow), in the service's order.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT FINAL)
public:
    static NetworksPage of(const IdentityStatus& status);

    bool hasCurrent() const { return m_hasCurrent; }
    const QString& currentTitle() const { return m_currentTitle; }
    NetworkTone currentTone() const { return m_currentTone; }
    NetworkToneQmlNs::Tone qmlCurrentTone() const { return NetworkToneQmlNs::Tone(m_currentTone); }
    const QString& currentAddress() const { return m_currentAddress; }
    const QString& currentCountry() const { return m_currentCountry; }
    const QString& currentOrg() const { return m_currentOrg; }
    const QString& currentWarning() const { return m_currentWarning; }
    bool registerable() const { return m_registerable; }
    bool currentHighlighted() const { return m_currentHighlighted; }
    const QString& count() const { return m_count; }
    bool atLimit() const { return m_atLimit; }
    const QVariantList& rows() const { return m_rows; }

    friend bool operator==(const NetworksPage&, const NetworksPage&) = default;

private:
    bool m_hasCurrent = false;
    QString m_currentTitle;
    NetworkTone m_currentTone = NetworkTone::info;
    QString m_currentAddress;
    QString m_currentCountry;
    QString m_currentOrg;
    QString m_currentWarning;
    bool m_registerable = false;
    bool m_currentHighlighted = false;
    QString m_count;
    bool m_atLimit = false;
    QVariantList m_rows;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::NetworkRow)
Q_DECLARE_METATYPE(pelmora::NetworksPage)
