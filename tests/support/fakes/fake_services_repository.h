/*
 * Stands in for the services and filters API by holding the profile and filter replies as JSON and
 * editing them in place. `profile()` and `filters()` read those objects through the real readers,
 * and each write records its body, may wait and may fail, then edits the JSON. A write edits the
 * JSON only if it does not fail. The static builders make reply pieces that tests put into
 * `profileJson` and `filtersJson` before any call.
 */
#pragma once

#include "core/network/api_exception.h"
#include "features/services/services_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

namespace pelmora::test {

/// The services and filters API without a service. It keeps the profile and
/// the filters as the service would send them (JSON, read through the real
/// readers) and applies each write to them: a change switches, pins or
/// clears the node of its service and counts `controlled_count` again; a
/// filters write enables exactly the categories sent and sets safe search.
/// Every request is recorded. While `holdWrites` (or `holdReads`) is set a
/// call waits until `release()`; `failWrites` fails that many writes, one
/// per call, with `failure`.
class FakeServicesRepository final : public QObject, public ServicesRepository {
    Q_OBJECT
public:
    /// One service as the service sends it.
    static QJsonObject service(qint64 id, const QString& name, bool on, bool premium = false,
                               std::optional<qint64> pinned = std::nullopt) {
        // `effective_node_id` is the pinned node if there is one, else 1 when the service is on,
        // else null. For example, `service(5, "X", true)` gives a null `proxy_node_id` and an
        // effective node of 1.
        return {{QStringLiteral("id"), id},
                {QStringLiteral("name"), name},
                {QStringLiteral("icon"), name.toLower()},
                {QStringLiteral("is_premium"), premium},
                {QStringLiteral("enabled"), on},
                {QStringLiteral("proxy_node_id"), pinned ? QJsonValue(*pinned) : QJsonValue()},
                {QStringLiteral("effective_node_id"), pinned ? QJsonValue(*pinned)
                                                      : on   ? QJsonValue(1)
                                                             : QJsonValue()}};
    }
    /// One exit node.
    static QJsonObject node(qint64 id, const QString& name, const QString& country) {
        QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
        // An empty `country` leaves `country_code` out of the object altogether, rather than
        // sending it empty.
        if (!country.isEmpty())
            json.insert(QStringLiteral("country_code"), country);
        return json;
    }
    /// A profile of one category holding `services`, under a plan of
    /// `limit` (null: none) that may or may not pin nodes.
    static QJsonObject profile(const QJsonArray& services, QJsonValue limit, bool mayChooseNode,
                               const QJsonArray& nodes = {}) {
        QJsonObject json{{QStringLiteral("categories"),
                          QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("ویدیو")},
                                                 {QStringLiteral("services"), services}}}},
                         {QStringLiteral("nodes"), nodes},
                         {QStringLiteral("max_controllable_services"), limit},
                         {QStringLiteral("may_choose_node"), mayChooseNode},
                         {QStringLiteral("plan_name"), QStringLiteral("پایه")}};
        // The count is derived from the services just built. For example, one service that is on
        // and unpinned plus one that is off gives 1.
        json.insert(QStringLiteral("controlled_count"), controlledIn(json));
        return json;
    }
    /// One content filter.
    static QJsonObject filter(const QString& key, bool on, bool available = true) {
        return {{QStringLiteral("category"), key},
                {QStringLiteral("label"), key},
                {QStringLiteral("enabled"), on},
                {QStringLiteral("available"), available}};
    }

    QCoro::Task<ProfileState> profile() override {
        // Counted before any hold, so a held read already shows in `profileReads`.
        ++profileReads;
        if (holdReads)
            co_await qCoro(this, &FakeServicesRepository::released);
        // `profileJson` is read only after the hold ends, so a change a test makes while the read
        // is held shows up in its reply.
        co_return ProfileState::fromJson(profileJson);
    }

    QCoro::Task<ProfileState> applyServices(QList<ServiceChange> changes) override {
        QJsonArray sent;
        for (const ServiceChange& change : changes)
            sent.append(change.toJson());
        // Recorded before the hold and the failure check, so a write that fails still appears in
        // `serviceWrites`.
        serviceWrites.append(sent);
        if (holdWrites)
            co_await qCoro(this, &FakeServicesRepository::released);
        // `failWrites` is checked and counted down when a held write resumes, not when it is made.
        // A failed write leaves `profileJson` untouched.
        if (failWrites > 0) {
            --failWrites;
            throw failure;
        }
        // Changes are applied in the order sent, so a later change to the same service overrides
        // an earlier one.
        for (const QJsonValue& change : sent)
            apply(change.toObject());
        co_return ProfileState::fromJson(profileJson);
    }

    QCoro::Task<FiltersState> filters() override {
        ++filterReads;
        if (holdReads)
            co_await qCoro(this, &FakeServicesRepository::released);
        co_return FiltersState::fromJson(filtersJson);
    }

    QCoro::Task<FiltersState> applyFilters(std::optional<QStringList> categories,
                                           std::optional<bool> safeSearch) override {
        QJsonObject sent;
        if (categories)
            sent.insert(QStringLiteral("categories"), QJsonArray::fromStringList(*categories));
        if (safeSearch)
            sent.insert(QStringLiteral("safe_search"), *safeSearch);
        filterWrites.append(sent);
        if (holdWrites)
            co_await qCoro(this, &FakeServicesRepository::released);
        if (failWrites > 0) {
            --failWrites;
            throw failure;
        }
        QJsonArray filters = filtersJson.value(QStringLiteral("filters")).toArray();
        // Without `categories`, the loop does not run and every filter keeps its state. With them,
        // a filter is on only if its key is listed. Listed keys that match no filter are ignored.
        for (qsizetype i = 0; categories && i < filters.size(); ++i) {
            QJsonObject filter = filters.at(i).toObject();
            filter.insert(
                QStringLiteral("enabled"),
                categories->contains(filter.value(QStringLiteral("category")).toString()));
            filters.replace(i, filter);
        }
        // The array is written back even when unchanged. If `filtersJson` had no `filters` key,
        // this adds an empty one.
        filtersJson.insert(QStringLiteral("filters"), filters);
        if (safeSearch)
            filtersJson.insert(QStringLiteral("safe_search"), *safeSearch);
        co_return FiltersState::fromJson(filtersJson);
    }

    /// Lets every held call go on.
    void release() { Q_EMIT released(); }

    QJsonObject profileJson;
    QJsonObject filtersJson;
    int profileReads = 0;
    int filterReads = 0;
    /// The `changes` list of every services write, in order.
    QList<QJsonArray> serviceWrites;
    /// The body of every filters write, in order.
    QList<QJsonObject> filterWrites;
    bool holdWrites = false;
    bool holdReads = false;
    int failWrites = 0;
    ApiException failure =
        ApiException::fromReply(409, QByteArrayLiteral("{\"detail\":\"سقف پلن شما پر شده است.\"}"));

Q_SIGNALS:
    // One signal serves reads and writes alike, so `release()` resumes every held call of either
    // kind.
    void released();

private:
    static int controlledIn(const QJsonObject& profile) {
        int count = 0;
        for (const QJsonValue& category : profile.value(QStringLiteral("categories")).toArray()) {
            for (const QJsonValue& value :
                 category.toObject().value(QStringLiteral("services")).toArray()) {
                const QJsonObject s = value.toObject();
                const bool on = s.value(QStringLiteral("enabled")).toBool();
                // Only an explicit JSON null counts as unpinned. A missing key reads as undefined,
                // which is not null, so that service is counted as pinned.
                const bool pinned = !s.value(QStringLiteral("proxy_node_id")).isNull();
                // A service counts as controlled when it is off or pinned to a node.
                count += (!on || pinned) ? 1 : 0;
            }
        }
        return count;
    }

    // Each `QJsonObject` and `QJsonArray` taken out is a copy, so every edited level is put back:
    // service into services, services into category, category into categories, categories into
    // `profileJson`.
    void apply(const QJsonObject& change) {
        QJsonArray categories = profileJson.value(QStringLiteral("categories")).toArray();
        for (qsizetype c = 0; c < categories.size(); ++c) {
            QJsonObject category = categories.at(c).toObject();
            QJsonArray services = category.value(QStringLiteral("services")).toArray();
            for (qsizetype i = 0; i < services.size(); ++i) {
                QJsonObject s = services.at(i).toObject();
                // Every service whose `id` equals the change's `service_id` is edited, across all
                // categories.
                if (s.value(QStringLiteral("id")) != change.value(QStringLiteral("service_id")))
                    continue;
                if (change.contains(QStringLiteral("enabled")))
                    s.insert(QStringLiteral("enabled"), change.value(QStringLiteral("enabled")));
                if (change.contains(QStringLiteral("proxy_node_id")))
                    s.insert(QStringLiteral("proxy_node_id"),
                             change.value(QStringLiteral("proxy_node_id")));
                // `clear_node` is checked after `proxy_node_id`, so when a change carries both,
                // the node ends up cleared.
                if (change.contains(QStringLiteral("clear_node")))
                    s.insert(QStringLiteral("proxy_node_id"), QJsonValue());
                services.replace(i, s);
            }
            category.insert(QStringLiteral("services"), services);
            categories.replace(c, category);
        }
        profileJson.insert(QStringLiteral("categories"), categories);
        // Recounted after each change, so `controlled_count` stays consistent with the edited
        // services.
        profileJson.insert(QStringLiteral("controlled_count"), controlledIn(profileJson));
    }
};

} // namespace pelmora::test
