#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// One service of the catalogue as the account has it now: on (routed by
/// the service) or off, and the exit node pinned for it, if any. Immutable.
class ServiceState {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    /// The monogram key, or undefined.
    Q_PROPERTY(QVariant icon READ qmlIcon CONSTANT FINAL)
    Q_PROPERTY(bool isPremium READ isPremium CONSTANT FINAL)
    Q_PROPERTY(bool enabled READ enabled CONSTANT FINAL)
    /// The pinned node's id, or undefined for the default route.
    Q_PROPERTY(QVariant proxyNodeId READ qmlProxyNodeId CONSTANT FINAL)
    /// The node in use now, or undefined.
    Q_PROPERTY(QVariant effectiveNodeId READ qmlEffectiveNodeId CONSTANT FINAL)
public:
    struct Fields {
        qint64 id = 0;
        QString name;
        std::optional<QString> icon;
        bool isPremium = false;
        bool enabled = false;
        std::optional<qint64> proxyNodeId;
        std::optional<qint64> effectiveNodeId;
    };

    ServiceState() = default;
    explicit ServiceState(Fields fields)
        : m_fields(std::move(fields)) {}

    /// Throws the unreadable-reply ApiException without an `id` or for a
    /// value of the wrong type.
    static ServiceState fromJson(const QJsonObject& json);

    qint64 id() const { return m_fields.id; }
    const QString& name() const { return m_fields.name; }
    const std::optional<QString>& icon() const { return m_fields.icon; }
    bool isPremium() const { return m_fields.isPremium; }
    bool enabled() const { return m_fields.enabled; }
    const std::optional<qint64>& proxyNodeId() const { return m_fields.proxyNodeId; }
    const std::optional<qint64>& effectiveNodeId() const { return m_fields.effectiveNodeId; }

    /// On with no pinned node: the state that uses none of the plan's
    /// allowance.
    bool isDefault() const { return m_fields.enabled && !m_fields.proxyNodeId; }

    QVariant qmlIcon() const { return m_fields.icon ? QVariant(*m_fields.icon) : QVariant(); }
    QVariant qmlProxyNodeId() const;
    QVariant qmlEffectiveNodeId() const;

    friend bool operator==(const ServiceState& a, const ServiceState& b) {
        const Fields& x = a.m_fields;
        const Fields& y = b.m_fields;
        return x.id == y.id && x.name == y.name && x.icon == y.icon && x.isPremium == y.isPremium &&
               x.enabled == y.enabled && x.proxyNodeId == y.proxyNodeId &&
               x.effectiveNodeId == y.effectiveNodeId;
    }

private:
    Fields m_fields;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ServiceState)
