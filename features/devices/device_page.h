#pragma once

#include "features/devices/device.h"
#include "features/devices/device_roster.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// One device's card on the devices screen. Immutable.
class DeviceCard {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    /// The label, or "دستگاه بی‌نام".
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    /// The label as the service has it (empty without one): what the
    /// rename dialog starts from.
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    /// The model; empty when the service named none.
    Q_PROPERTY(QString model READ model CONSTANT FINAL)
    /// The icon's ligature name, by platform.
    Q_PROPERTY(QString icon READ icon CONSTANT FINAL)
    /// How long ago a usable device was seen; empty otherwise.
    Q_PROPERTY(QString seen READ seen CONSTANT FINAL)
    /// Not usable: the "بدون نشانی" chip instead of the time.
    Q_PROPERTY(bool withoutAddress READ withoutAddress CONSTANT FINAL)
    /// The address box shows: the device has its token and an address.
    Q_PROPERTY(bool showsAddress READ showsAddress CONSTANT FINAL)
    /// The address as the box shows it first: the host, "/", the token's
    /// first characters and "…"; never the whole token.
    Q_PROPERTY(QString maskedAddress READ maskedAddress CONSTANT FINAL)
    /// The whole address, shown when revealed and copied.
    Q_PROPERTY(QString address READ address CONSTANT FINAL)
public:
    /// The card of `device`, its time seen at `now`.
    static DeviceCard of(const Device& device, const QDateTime& now);
    /// The icon of a platform (any letter case): a phone for "android", an
    /// iPhone for "ios", a desktop for "windows", a router for "router",
    /// the generic devices icon otherwise.
    static QString iconFor(const QString& platform);

    qint64 id() const { return m_id; }
    const QString& title() const { return m_title; }
    const QString& label() const { return m_label; }
    const QString& model() const { return m_model; }
    const QString& icon() const { return m_icon; }
    const QString& seen() const { return m_seen; }
    bool withoutAddress() const { return m_withoutAddress; }
    bool showsAddress() const { return m_showsAddress; }
    const QString& maskedAddress() const { return m_maskedAddress; }
    const QString& address() const { return m_address; }

    friend bool operator==(const DeviceCard&, const DeviceCard&) = default;

private:
    qint64 m_id = 0;
    QString m_title;
    QString m_label;
    QString m_model;
    QString m_icon;
    QString m_seen;
    bool m_withoutAddress = false;
    bool m_showsAddress = false;
    QString m_maskedAddress;
    QString m_address;
};

/// What the devices screen shows of a roster. Immutable.
class DeviceList {
    Q_GADGET
    /// No device: the empty view instead of the cards.
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT FINAL)
    /// The service can issue addresses now.
    Q_PROPERTY(bool issuing READ issuing CONSTANT FINAL)
    /// Issuing, and every allowed device is used: the lock in warning.
    Q_PROPERTY(bool atLimit READ atLimit CONSTANT FINAL)
    /// "{used} از {max} دستگاه" in Persian digits.
    Q_PROPERTY(QString allowanceTitle READ allowanceTitle CONSTANT FINAL)
    /// The allowance card's text.
    Q_PROPERTY(QString allowanceMessage READ allowanceMessage CONSTANT FINAL)
    /// The cards (DeviceCard), in the service's order.
    Q_PROPERTY(QVariantList cards READ cards CONSTANT FINAL)
public:
    static DeviceList of(const DeviceRoster& roster, const QDateTime& now);

    bool isEmpty() const { return m_cards.isEmpty(); }
    bool issuing() const { return m_issuing; }
    bool atLimit() const { return m_atLimit; }
    const QString& allowanceTitle() const { return m_allowanceTitle; }
    const QString& allowanceMessage() const { return m_allowanceMessage; }
    const QVariantList& cards() const { return m_cards; }

    friend bool operator==(const DeviceList&, const DeviceList&) = default;

private:
    bool m_issuing = true;
    bool m_atLimit = false;
    QString m_allowanceTitle;
    QString m_allowanceMessage;
    QVariantList m_cards;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::DeviceCard)
Q_DECLARE_METATYPE(pelmora::DeviceList)
