#pragma once

#include "features/services/node_choice.h"
#include "features/services/service_state.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace pelmora {

/// A category of the catalogue: its name and its services, in order.
struct ServiceCategory {
    QString name;
    QList<ServiceState> services;

    friend bool operator==(const ServiceCategory&, const ServiceCategory&) = default;
};

/// The account's services profile as the service last confirmed it: the
/// catalogue in display order, the exit nodes, and what the plan lets the
/// user change. Immutable; every write's reply replaces it whole.
class ProfileState {
public:
    struct Fields {
        QList<ServiceCategory> categories;
        QList<NodeChoice> nodes;
        /// None: no limit; 0: nothing may change; n: at most n services
        /// away from their default.
        std::optional<qint64> maxControllableServices;
        bool mayChooseNode = false;
        qint64 controlledCount = 0;
        QString planName;
    };

    ProfileState() = default;
    explicit ProfileState(Fields fields)
        : m_fields(std::move(fields)) {}

    /// Reads the reply of GET and PUT /api/user/dns/services. Lists that are
    /// missing or not lists read as empty; a value of the wrong type, even
    /// of a key the program does not use, throws the unreadable-reply
    /// ApiException.
    static ProfileState fromJson(const QJsonObject& json);

    const QList<ServiceCategory>& categories() const { return m_fields.categories; }
    const QList<NodeChoice>& nodes() const { return m_fields.nodes; }
    const std::optional<qint64>& maxControllableServices() const {
        return m_fields.maxControllableServices;
    }
    bool mayChooseNode() const { return m_fields.mayChooseNode; }
    qint64 controlledCount() const { return m_fields.controlledCount; }
    const QString& planName() const { return m_fields.planName; }

    /// No limit, or a limit above 0.
    bool mayControlAnything() const;
    /// The units of the allowance left (never below 0); none without a limit.
    std::optional<qint64> remaining() const;
    /// Every service of every category, in order.
    QList<ServiceState> allServices() const;
    /// The node with `id`; none for an unknown or absent id.
    std::optional<NodeChoice> nodeById(std::optional<qint64> id) const;

    friend bool operator==(const ProfileState& a, const ProfileState& b) {
        const Fields& x = a.m_fields;
        const Fields& y = b.m_fields;
        return x.categories == y.categories && x.nodes == y.nodes &&
               x.maxControllableServices == y.maxControllableServices &&
               x.mayChooseNode == y.mayChooseNode && x.controlledCount == y.controlledCount &&
               x.planName == y.planName;
    }

private:
    Fields m_fields;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ProfileState)
