/*
 * Implements ServicesRepository over ApiClient. Each call sends one GET or PUT and parses the JSON
 * reply into ProfileState or FiltersState. The services and filters endpoints each serve both
 * their read and their write.
 */
#include "features/services/services_repository.h"

#include "core/network/api_client.h"

#include <QJsonArray>

namespace pelmora {

namespace {
QString servicesPath() {
    return QStringLiteral("/api/user/dns/services");
}
QString filtersPath() {
    return QStringLiteral("/api/user/dns/filters");
}
} // namespace

QCoro::Task<ProfileState> ApiServicesRepository::profile() {
    const QString path = servicesPath();
    const QVariantMap noQuery;
    // An empty query map; the GET carries no parameters.
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return ProfileState::fromJson(reply);
}

QCoro::Task<ProfileState> ApiServicesRepository::applyServices(QList<ServiceChange> changes) {
    // Every change goes into one array under "changes", in the order given, as the body of one
    // PUT.
    QJsonArray list;
    for (const ServiceChange& change : changes)
        list.append(change.toJson());
    const QString path = servicesPath();
    const QJsonObject body{{QStringLiteral("changes"), list}};
    const QJsonObject reply = co_await m_api.put(path, body);
    co_return ProfileState::fromJson(reply);
}

QCoro::Task<FiltersState> ApiServicesRepository::filters() {
    const QString path = filtersPath();
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return FiltersState::fromJson(reply);
}

// Each field is sent only when it is given. With both absent the PUT carries an empty object.
QCoro::Task<FiltersState> ApiServicesRepository::applyFilters(std::optional<QStringList> categories,
                                                              std::optional<bool> safeSearch) {
    QJsonObject body;
    if (categories)
        body.insert(QStringLiteral("categories"), QJsonArray::fromStringList(*categories));
    if (safeSearch)
        body.insert(QStringLiteral("safe_search"), *safeSearch);
    const QString path = filtersPath();
    const QJsonObject reply = co_await m_api.put(path, body);
    co_return FiltersState::fromJson(reply);
}

} // namespace pelmora
