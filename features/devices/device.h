#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

namespace pelmora {

/// One device of the account, as the devices API describes it. Immutable.
///
/// Texts are trimmed; a text the reply left out (or sent empty) is an empty
/// QString here, and a date-time it left out or wrote unparseably is an
/// invalid QDateTime.
class Device {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString platform READ platform CONSTANT FINAL)
    Q_PROPERTY(QString model READ model CONSTANT FINAL)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT FINAL)
    Q_PROPERTY(QString dohUrl READ dohUrl CONSTANT FINAL)
    Q_PROPERTY(QString dotHostname READ dotHostname CONSTANT FINAL)
    Q_PROPERTY(QString tokenPrefix READ tokenPrefix CONSTANT FINAL)
    Q_PROPERTY(bool hasToken READ hasToken CONSTANT FINAL)
    Q_PROPERTY(QDateTime lastSeenAt READ lastSeenAt CONSTANT FINAL)
    Q_PROPERTY(QDateTime createdAt READ createdAt CONSTANT FINAL)
    Q_PROPERTY(QStringList signedOut READ signedOut CONSTANT FINAL)
    Q_PROPERTY(bool isUsable READ isUsable CONSTANT FINAL)

public:
    Device() = default;

    /// Reads one device object of the API. `id` is required; a missing id
    /// or a present value of the wrong type fails with ApiException.
    static Device fromJson(const QJsonObject& object);

    qint64 id() const { return m_id; }
    QString label() const { return m_label; }
    QString platform() const { return m_platform; }
    QString model() const { return m_model; }
    /// The client version that registered the device.
    QString appVersion() const { return m_appVersion; }
    /// The device's personal DNS-over-HTTPS address.
    QString dohUrl() const { return m_dohUrl; }
    QString dotHostname() const { return m_dotHostname; }
    /// The first characters of the device's secret token, for display.
    QString tokenPrefix() const { return m_tokenPrefix; }
    bool hasToken() const { return m_hasToken; }
    QDateTime lastSeenAt() const { return m_lastSeenAt; }
    QDateTime createdAt() const { return m_createdAt; }
    /// Labels of other devices the service signed out to make room for this one.
    QStringList signedOut() const { return m_signedOut; }

    /// The device can resolve: it holds a token and has an address.
    bool isUsable() const { return m_hasToken && !m_dohUrl.isEmpty(); }

    friend bool operator==(const Device&, const Device&) = default;

private:
    qint64 m_id = 0;
    QString m_label;
    QString m_platform;
    QString m_model;
    QString m_appVersion;
    QString m_dohUrl;
    QString m_dotHostname;
    QString m_tokenPrefix;
    bool m_hasToken = false;
    QDateTime m_lastSeenAt;
    QDateTime m_createdAt;
    QStringList m_signedOut;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::Device)
