#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// An exit node the user may pin a service to. Immutable.
class NodeChoice {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    /// The country code as sent, or undefined.
    Q_PROPERTY(QVariant countryCode READ qmlCountryCode CONSTANT FINAL)
    /// The route's description, or undefined.
    Q_PROPERTY(QVariant routeDescription READ qmlRouteDescription CONSTANT FINAL)
    Q_PROPERTY(bool isPremium READ isPremium CONSTANT FINAL)
public:
    NodeChoice() = default;
    NodeChoice(qint64 id, QString name, std::optional<QString> countryCode,
               std::optional<QString> routeDescription, bool isPremium)
        : m_id(id)
        , m_name(std::move(name))
        , m_countryCode(std::move(countryCode))
        , m_routeDescription(std::move(routeDescription))
        , m_isPremium(isPremium) {}

    /// Throws the unreadable-reply ApiException without an `id` or for a
    /// value of the wrong type.
    static NodeChoice fromJson(const QJsonObject& json);

    qint64 id() const { return m_id; }
    const QString& name() const { return m_name; }
    const std::optional<QString>& countryCode() const { return m_countryCode; }
    const std::optional<QString>& routeDescription() const { return m_routeDescription; }
    bool isPremium() const { return m_isPremium; }

    QVariant qmlCountryCode() const {
        return m_countryCode ? QVariant(*m_countryCode) : QVariant();
    }
    QVariant qmlRouteDescription() const {
        return m_routeDescription ? QVariant(*m_routeDescription) : QVariant();
    }

    friend bool operator==(const NodeChoice&, const NodeChoice&) = default;

private:
    qint64 m_id = 0;
    QString m_name;
    std::optional<QString> m_countryCode;
    std::optional<QString> m_routeDescription;
    bool m_isPremium = false;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::NodeChoice)
