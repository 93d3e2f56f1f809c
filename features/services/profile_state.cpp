/*
 * Parses the services profile reply into a ProfileState and answers questions about it. fromJson
 * first type-checks keys the profile never stores. It then builds each category through
 * categoryFromJson, which builds every ServiceState, and each node through NodeChoice::fromJson,
 * so one bad entry anywhere rejects the whole reply. The query methods only read the stored
 * Fields: the limit, the controlled count and the two lists.
 */
#include "features/services/profile_state.h"

#include "core/network/lenient_json.h"
#include "features/services/services_json.h"

namespace pelmora {

namespace {
// Only the name and the services are kept, and the services stay in the reply's order.
ServiceCategory categoryFromJson(const QJsonObject& json) {
    // Read for its type only; `icon` is not used and may be anything.
    (void)LenientJson(json).text(QLatin1StringView("slug"));
    ServiceCategory category;
    category.name = services_json::textOr(json, QLatin1StringView("name"), QString());
    const QList<QJsonObject> services =
        services_json::lenientObjects(json, QLatin1StringView("services"));
    for (const QJsonObject& service : services)
        category.services.append(ServiceState::fromJson(service));
    return category;
}
} // namespace

ProfileState ProfileState::fromJson(const QJsonObject& json) {
    const LenientJson read(json);
    // Read for their types only: a reply that has them wrong is not trusted.
    (void)read.integer(QLatin1StringView("profile_id"));
    (void)read.text(QLatin1StringView("profile_name"));
    services_json::requireBool(json, QLatin1StringView("all_services_enabled"));
    (void)read.integer(QLatin1StringView("filter_flags"));
    services_json::requireBool(json, QLatin1StringView("safe_search"));

    Fields fields;
    const QList<QJsonObject> categories =
        services_json::lenientObjects(json, QLatin1StringView("categories"));
    for (const QJsonObject& category : categories)
        fields.categories.append(categoryFromJson(category));
    const QList<QJsonObject> nodes =
        services_json::lenientObjects(json, QLatin1StringView("nodes"));
    for (const QJsonObject& node : nodes)
        fields.nodes.append(NodeChoice::fromJson(node));
    // Left empty when the key is absent, which mayControlAnything and remaining both treat as no
    // limit.
    fields.maxControllableServices = read.integer(QLatin1StringView("max_controllable_services"));
    fields.mayChooseNode = read.isTrue(QLatin1StringView("may_choose_node"));
    // An absent count reads as 0, so remaining then equals the whole limit.
    fields.controlledCount = read.integer(QLatin1StringView("controlled_count")).value_or(0);
    fields.planName = services_json::textOr(json, QLatin1StringView("plan_name"), QString());
    return ProfileState(std::move(fields));
}

bool ProfileState::mayControlAnything() const {
    // A negative limit counts as controlling nothing, the same as 0.
    return !m_fields.maxControllableServices || *m_fields.maxControllableServices > 0;
}

std::optional<qint64> ProfileState::remaining() const {
    if (!m_fields.maxControllableServices)
        return std::nullopt;
    // Clamped so an over-used plan shows 0: a limit of 5 with 7 controlled gives 0, and a limit of
    // 5 with 2 controlled gives 3.
    return std::max<qint64>(0, *m_fields.maxControllableServices - m_fields.controlledCount);
}

QList<ServiceState> ProfileState::allServices() const {
    QList<ServiceState> all;
    for (const ServiceCategory& category : m_fields.categories)
        all.append(category.services);
    return all;
}

// Linear search. With duplicate ids, the first node in reply order wins.
std::optional<NodeChoice> ProfileState::nodeById(std::optional<qint64> id) const {
    if (!id)
        return std::nullopt;
    for (const NodeChoice& node : m_fields.nodes) {
        if (node.id() == *id)
            return node;
    }
    return std::nullopt;
}

} // namespace pelmora
