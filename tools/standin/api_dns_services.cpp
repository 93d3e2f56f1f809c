/*
 * Serves an account's DNS settings: which catalogue services go through exit nodes, and which
 * content filters and safe search are on. A control channel scripts each account's plan. State
 * lives in m_accounts by account id. Writes create an entry through of(); reads use value(), so an
 * unseen account reads as defaults, and a service missing from its map is on, on the default
 * route. Each write is checked against the plan in a fixed order, and each reply is the whole
 * state rebuilt by profile or filters. verdictFor reads the same state to label a looked-up name
 * for the query log.
 */
#include "tools/standin/api_dns_services.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"
#include "tools/standin/dns_catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace pelmora::standin {

namespace {

// Each path takes GET for the whole state and PUT for changes; the strings also appear in the 400
// messages built below.
const QString kServicesPath = QStringLiteral("/api/user/dns/services");
const QString kFiltersPath = QStringLiteral("/api/user/dns/filters");

// The service's refusals; the messages are shown to the user unchanged.
const ApiRefusal kServiceNotFound{404, QStringLiteral("service_not_found"),
                                  QStringLiteral("این سرویس پیدا نشد.")};
const ApiRefusal kNodeNotFound{404, QStringLiteral("node_not_found"),
                               QStringLiteral("این مسیر خروج پیدا نشد.")};
const ApiRefusal kPremiumRequired{
    403, QStringLiteral("premium_required"),
    QStringLiteral("این سرویس فقط با اشتراک فعال کار می‌کند.")};
// Same status and code as kPremiumRequired; only the message says the refused thing is an exit
// node rather than a service.
const ApiRefusal kPremiumNode{403, QStringLiteral("premium_required"),
                              QStringLiteral("این مسیر خروج فقط با اشتراک فعال در دسترس است.")};
// Given when the plan's max_controllable_services is 0: no service may leave its default state at
// all.
const ApiRefusal kFreePlan{
    403, QStringLiteral("free_plan"),
    QStringLiteral(
        "در پلن رایگان همهٔ سرویس‌ها روشن است و تغییر نمی‌کند.")};
const ApiRefusal kNodeChoice{403, QStringLiteral("node_choice_unavailable"),
                             QStringLiteral("انتخاب مسیر خروج در پلن فعلی شما نیست.")};
// Given only when a change raises the count of controlled services above the cap; see the check at
// the end of the loop in applyServices.
const ApiRefusal kPlanLimit{
    409, QStringLiteral("plan_limit"),
    QStringLiteral(
        "سقف پلن شما پر شده است. برای تغییر این سرویس، یکی از سرویس‌های دیگر را "
        "به حالت پیش‌فرض برگردانید.")};
const ApiRefusal kFilterUnavailable{409, QStringLiteral("filter_unavailable"),
                                    QStringLiteral("فهرست این دسته هنوز منتشر نشده است.")};

/// The plan's name in a refusal: its own, or "فعلی" (current) without one.
QString planWord(const DnsPlan& plan) {
    // An empty plan_name, which the plan control request accepts, falls back to the generic word
    // so the sentence still reads.
    return plan.planName.isEmpty() ? QStringLiteral("فعلی") : plan.planName;
}

// Maps an absent optional to JSON null; used both for node ids and for the cap, where null means
// no limit.
QJsonValue idOrNull(std::optional<qint64> id) {
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

bool isWholeNumber(const QJsonValue& value) {
    // True for a JSON number with no fractional part: 7 passes, while 2.5 fails because its
    // integer reading differs from it, and the string "7" fails because it is not a number.
    return value.isDouble() && value.toDouble() == double(value.toInteger());
}

QJsonObject planJson(const DnsPlan& plan) {
    return {{QStringLiteral("plan_name"), plan.planName},
            {QStringLiteral("max_controllable_services"), idOrNull(plan.maxControllable)},
            {QStringLiteral("may_choose_node"), plan.mayChooseNode},
            {QStringLiteral("premium"), plan.premium},
            {QStringLiteral("filters_allowed"), plan.filtersAllowed},
            {QStringLiteral("logs_allowed"), plan.logsAllowed},
            {QStringLiteral("retention_days"), plan.retentionDays}};
}

/// Whether a service works for an account on `plan`: premium services only
/// on a premium plan. One that does not is off and counts for nothing.
bool works(const CatalogueService& service, const DnsPlan& plan) {
    return !service.premium || plan.premium;
}

} // namespace

// value() returns a default AccountDns for an unknown account without inserting it, so the result
// is DnsPlan's defaults.
DnsPlan DnsServicesApi::planOf(const QString& accountId) const {
    return m_accounts.value(accountId).plan;
}

QJsonObject DnsServicesApi::profile(const QString& accountId) const {
    // Read by value, so building the reply never creates an entry for the account.
    const AccountDns entry = m_accounts.value(accountId);
    qint64 controlled = 0;
    bool allEnabled = true;
    QJsonArray categories;
    for (const CatalogueCategory& category : DnsCatalogue::categories()) {
        QJsonArray services;
        for (const CatalogueService& service : category.services) {
            const ServiceChoice choice = entry.services.value(service.id);
            const bool working = works(service, entry.plan);
            const bool enabled = working && choice.enabled;
            // A pin on a service that does not work is hidden, yet it stays stored and shows again
            // if the plan becomes premium.
            const std::optional<qint64> pinned = working ? choice.pinned : std::nullopt;
            // A working service counts toward the cap when it is off or pinned; a premium service
            // on a non-premium plan counts for nothing. Example: one service off and another
            // pinned gives 2.
            controlled += working && (!choice.enabled || choice.pinned) ? 1 : 0;
            // Stays true only if every catalogue service is on, so a single off or non-working
            // service turns it false.
            allEnabled = allEnabled && enabled;
            // The pinned node, else the default one while the service is on.
            const QJsonValue effective = pinned    ? QJsonValue(*pinned)
                                         : enabled ? QJsonValue(DnsCatalogue::defaultNodeId())
                                                   : QJsonValue(QJsonValue::Null);
            services.append(QJsonObject{
                {QStringLiteral("id"), service.id},
                {QStringLiteral("name"), service.name},
                {QStringLiteral("icon"), service.icon},
                {QStringLiteral("description"), service.description},
                {QStringLiteral("domain_count"), qint64(service.domains.size())},
                {QStringLiteral("is_premium"), service.premium},
                {QStringLiteral("enabled"), enabled},
                {QStringLiteral("proxy_node_id"), idOrNull(pinned)},
                {QStringLiteral("effective_node_id"), effective},
            });
        }
        categories.append(QJsonObject{{QStringLiteral("name"), category.name},
                                      {QStringLiteral("slug"), category.slug},
                                      {QStringLiteral("icon"), category.icon},
                                      {QStringLiteral("services"), services}});
    }
    const auto node = [](const CatalogueNode& each) {
        return QJsonObject{{QStringLiteral("id"), each.id},
                           {QStringLiteral("name"), each.name},
                           {QStringLiteral("country_code"), textOrNull(each.countryCode)},
                           {QStringLiteral("route_description"), each.routeDescription},
                           {QStringLiteral("is_premium"), each.premium}};
    };
    qint64 filterFlags = 0;
    // Bit i is set when the i-th catalogue filter is enabled, so the filters at positions 0 and 2
    // give 0b101 = 5; bits follow catalogue order, not the order the client sent.
    for (qsizetype i = 0; i < DnsCatalogue::filters().size(); ++i) {
        if (entry.filters.contains(DnsCatalogue::filters().at(i).category))
            filterFlags |= qint64(1) << i;
    }
    // profile_id is the account's number, or 0 when the accounts registry does not find it.
    const Account* account = m_api->accounts().find(accountId);
    return {
        {QStringLiteral("profile_id"), account ? account->number : 0},
        {QStringLiteral("profile_name"), QStringLiteral("پروفایل اصلی")},
        {QStringLiteral("all_services_enabled"), allEnabled},
        {QStringLiteral("filter_flags"), filterFlags},
        {QStringLiteral("safe_search"), entry.safeSearch},
        {QStringLiteral("plan_name"), entry.plan.planName},
        {QStringLiteral("max_controllable_services"), idOrNull(entry.plan.maxControllable)},
        {QStringLiteral("may_choose_node"), entry.plan.mayChooseNode},
        {QStringLiteral("controlled_count"), controlled},
        {QStringLiteral("categories"), categories},
        {QStringLiteral("nodes"), jsonList(DnsCatalogue::nodes(), node)},
    };
}

QJsonObject DnsServicesApi::filters(const QString& accountId) const {
    // Read by value like profile, so GET on an unseen account shows the default plan, no filters
    // and safe search off.
    const AccountDns entry = m_accounts.value(accountId);
    const auto filter = [&entry](const CatalogueFilter& each) {
        return QJsonObject{{QStringLiteral("category"), each.category},
                           {QStringLiteral("label"), each.label},
                           {QStringLiteral("description"), each.description},
                           {QStringLiteral("icon"), each.icon},
                           {QStringLiteral("enabled"), entry.filters.contains(each.category)},
                           {QStringLiteral("available"), each.available},
                           {QStringLiteral("domain_count"), each.domainCount}};
    };
    return {
        {QStringLiteral("allowed"), entry.plan.filtersAllowed},
        {QStringLiteral("plan_name"), entry.plan.planName},
        {QStringLiteral("filters"), jsonList(DnsCatalogue::filters(), filter)},
        {QStringLiteral("safe_search"), entry.safeSearch},
        {QStringLiteral("safe_search_label"), QStringLiteral("جست‌وجوی ایمن")},
        {QStringLiteral("safe_search_description"),
         QStringLiteral(
             "نتیجه‌های نامناسب در موتورهای جست‌وجو پنهان می‌شود.")},
        {QStringLiteral("safe_search_caveat"),
         QStringLiteral(
             "مرورگرهایی که DNS خودشان را دارند از این تنظیم پیروی نمی‌کنند.")},
        {QStringLiteral("safe_search_providers"),
         QJsonArray{QStringLiteral("Google"), QStringLiteral("Bing"), QStringLiteral("YouTube"),
                    QStringLiteral("DuckDuckGo")}},
    };
}

void DnsServicesApi::addRoutes(RouteTable& routes) {
    // Only the filters PUT declares a field for ApiContext to check; the services PUT validates
    // its whole body itself in applyServices and readChange.
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = kServicesPath,
         .answer = [this](ApiCall& call) { call.reply(200, profile(call.account->id)); }},
        {.method = "PUT",
         .path = kServicesPath,
         .answer = [this](ApiCall& call) { applyServices(call); }},
        {.method = "GET",
         .path = kFiltersPath,
         .answer = [this](ApiCall& call) { call.reply(200, filters(call.account->id)); }},
        {.method = "PUT",
         .path = kFiltersPath,
         .fields = {JsonField::boolean("safe_search").optional()},
         .answer = [this](ApiCall& call) { applyFilters(call); }},
    };
    m_api->add(routes, table);
}

namespace {

/// One entry of a services write, read strictly; none (and `why` set) for
/// an entry the client should never send.
struct ServiceChange {
    // The id as sent; whether it names a catalogue service is decided later, in applyServices.
    qint64 serviceId = 0;
    std::optional<bool> enabled;
    // Set only when proxy_node_id was sent; whether that node exists is also decided in
    // applyServices.
    std::optional<qint64> pin;
    // True only when clear_node was sent, which readChange accepts only as the literal true.
    bool clearNode = false;
};

// Checks run in order and the first failure names the reason, so a change with a bad id and a bad
// enabled reports only the id. `why` must arrive empty, since any text in it is read as a failure.
// Example: {"service_id": 4, "enabled": false} yields serviceId 4, enabled false, no pin and
// clearNode false.
std::optional<ServiceChange> readChange(const QJsonValue& value, QString* why) {
    // A non-object reads as an empty object, so these lookups are harmless before the isObject
    // check rejects it.
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("service_id"));
    const QJsonValue enabled = object.value(QLatin1String("enabled"));
    const QJsonValue pin = object.value(QLatin1String("proxy_node_id"));
    const QJsonValue clear = object.value(QLatin1String("clear_node"));
    if (!value.isObject())
        *why = QStringLiteral("a change that is not an object");
    else if (!isWholeNumber(id))
        *why = QStringLiteral("a change without a whole-number service_id");
    else if (!enabled.isUndefined() && !enabled.isBool())
        *why = QStringLiteral("a change whose enabled is not true or false");
    else if (!pin.isUndefined() && !isWholeNumber(pin))
        *why = QStringLiteral("a change whose proxy_node_id is not a whole number");
    else if (!clear.isUndefined() && clear != QJsonValue(true))
        *why = QStringLiteral("a change whose clear_node is not true");
    else if (!pin.isUndefined() && !clear.isUndefined())
        *why = QStringLiteral("a change with both proxy_node_id and clear_node");
    else if (enabled.isUndefined() && pin.isUndefined() && clear.isUndefined())
        *why = QStringLiteral("a change that changes nothing");
    if (!why->isEmpty())
        return std::nullopt;
    ServiceChange change;
    change.serviceId = id.toInteger();
    if (enabled.isBool())
        change.enabled = enabled.toBool();
    if (!pin.isUndefined())
        change.pin = pin.toInteger();
    change.clearNode = !clear.isUndefined();
    return change;
}

} // namespace

// Expects {"changes": [...]}. Every entry is parsed before any is applied, so one malformed entry
// refuses the whole request with 400 and changes nothing.
void DnsServicesApi::applyServices(const ApiCall& call) {
    const QJsonValue list = call.body.value(QLatin1String("changes"));
    if (!list.isArray() || list.toArray().isEmpty())
        return call.refuse(
            400, QStringLiteral("malformed changes"),
            QStringLiteral("PUT %1 without a non-empty list of changes").arg(kServicesPath));
    QList<ServiceChange> changes;
    for (const QJsonValue& value : list.toArray()) {
        QString why;
        const std::optional<ServiceChange> change = readChange(value, &why);
        if (!change)
            return call.refuse(400, QStringLiteral("malformed changes"),
                               QStringLiteral("PUT %1 with %2").arg(kServicesPath, why));
        changes.append(*change);
    }

    // The changes apply in order, all or none: each is judged against the
    // state the ones before it left.
    AccountDns entry = of(call.account->id);
    // entry is a copy, so plan refers to the copy's plan. The of() call above still inserts a
    // default entry for an unseen account, even if the request is then refused.
    const DnsPlan& plan = entry.plan;
    // Counts stored choices whose service still exists and works on the plan. Choices left on the
    // default route are removed below, so every stored choice is off or pinned, and this matches
    // the count profile reports.
    const auto controlled = [&entry, &plan] {
        qint64 count = 0;
        for (auto it = entry.services.cbegin(); it != entry.services.cend(); ++it) {
            const CatalogueService* service = DnsCatalogue::service(it.key());
            count += service && works(*service, plan) ? 1 : 0;
        }
        return count;
    };
    // Checks run in this order, so an unknown service or node is reported before any plan rule,
    // and a premium service on a free plan gets premium_required rather than free_plan.
    for (const ServiceChange& change : std::as_const(changes)) {
        const CatalogueService* service = DnsCatalogue::service(change.serviceId);
        if (!service)
            return call.fail(kServiceNotFound);
        const CatalogueNode* node = change.pin ? DnsCatalogue::node(*change.pin) : nullptr;
        if (change.pin && !node)
            return call.fail(kNodeNotFound);
        // A premium service is refused on a non-premium plan, and also on a cap of 0 whatever the
        // premium flag, so that case reports premium first.
        if (service->premium && (!plan.premium || plan.maxControllable == 0))
            return call.fail(kPremiumRequired);
        if (plan.maxControllable == 0)
            return call.fail(kFreePlan);
        // Only choosing a node needs may_choose_node; clearing a pin leaves node null and passes.
        if (node && !plan.mayChooseNode)
            return call.fail(kNodeChoice);
        if (node && node->premium && !plan.premium)
            return call.fail(kPremiumNode);

        // Counted on the copy before and after this change, so the cap check sees only this
        // change's effect.
        const qint64 before = controlled();
        ServiceChoice choice = entry.services.value(service->id);
        if (change.enabled)
            choice.enabled = *change.enabled;
        if (change.pin)
            choice.pinned = change.pin;
        // Applied after the pin, though readChange never lets both arrive in one change.
        if (change.clearNode)
            choice.pinned.reset();
        // A service on its default route is not kept: it is what every
        // service is until changed, and counts for nothing.
        if (choice.enabled && !choice.pinned)
            entry.services.remove(service->id);
        else
            entry.services.insert(service->id, choice);
        const qint64 after = controlled();
        // Refused only when the count is over the cap and this change raised it. With a cap of 3
        // and 3 controlled, turning a fourth service off gives 4 > 3 and 4 > 3, so it is refused;
        // re-pinning an already pinned service keeps 3, so it is allowed. A change that lowers the
        // count passes even above a lowered cap, and a null cap skips the check.
        if (plan.maxControllable && after > *plan.maxControllable && after > before)
            return call.fail(kPlanLimit);
    }
    // Reached only when every change passed; writing the copy back is what makes the request all
    // or none.
    of(call.account->id) = entry;
    call.reply(200, profile(call.account->id));
}

// The body carries categories (the full list of wanted filters), safe_search, or both. Nothing is
// stored until every check passes, so a refusal leaves the filters and safe search as they were.
void DnsServicesApi::applyFilters(const ApiCall& call) {
    const QJsonValue categories = call.body.value(QLatin1String("categories"));
    const QJsonValue safeSearch = call.body.value(QLatin1String("safe_search"));
    const auto malformed = [&call](const QString& why) {
        call.refuse(400, QStringLiteral("malformed filters"),
                    QStringLiteral("PUT %1 %2").arg(kFiltersPath, why));
    };
    if (categories.isUndefined() && safeSearch.isUndefined())
        return malformed(QStringLiteral("with neither categories nor safe_search"));
    AccountDns& entry = of(call.account->id);
    // Without categories the current set is kept. With them the list replaces the set, so []
    // switches every filter off and duplicate names collapse into one.
    QSet<QString> wanted = entry.filters;
    if (!categories.isUndefined()) {
        if (!categories.isArray())
            return malformed(QStringLiteral("whose categories is not a list"));
        wanted.clear();
        for (const QJsonValue& key : categories.toArray()) {
            const bool known =
                std::any_of(DnsCatalogue::filters().begin(), DnsCatalogue::filters().end(),
                            [&key](const CatalogueFilter& filter) {
                                return filter.category == key.toString();
                            });
            // A non-string key has an empty toString and is reported as unknown. The key is echoed
            // as compact JSON, such as ["x"] or [5].
            if (!key.isString() || !known)
                return malformed(
                    QStringLiteral("with the unknown category %1")
                        .arg(QString::fromUtf8(
                            QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact))));
            wanted.insert(key.toString());
        }
    }
    // Switching off is always allowed; switching on needs the plan and a
    // published list.
    for (const CatalogueFilter& filter : DnsCatalogue::filters()) {
        // Only filters being switched on are checked, so a filter that is already on stays on even
        // after the plan loses filters_allowed or the list stops being available.
        if (!wanted.contains(filter.category) || entry.filters.contains(filter.category))
            continue;
        if (!entry.plan.filtersAllowed)
            return call.fail(
                {403, QStringLiteral("filters_not_allowed"),
                 QStringLiteral("فیلتر محتوا در پلن %1 شما نیست.").arg(planWord(entry.plan))});
        if (!filter.available)
            return call.fail(kFilterUnavailable);
    }
    // An absent safe_search keeps the current value.
    const bool safe = safeSearch.isBool() ? safeSearch.toBool() : entry.safeSearch;
    // As with filters, only turning safe search on needs filters_allowed; keeping it on or turning
    // it off never does.
    if (safe && !entry.safeSearch && !entry.plan.filtersAllowed)
        return call.fail(
            {403, QStringLiteral("safe_search_not_allowed"),
             QStringLiteral("جست‌وجوی ایمن در پلن %1 شما نیست.")
                 .arg(planWord(entry.plan))});
    entry.filters = wanted;
    entry.safeSearch = safe;
    call.reply(200, filters(call.account->id));
}

// Filters are scanned before services, so a name both filtered and proxied reads as blocked.
// Within each scan, the first match in catalogue order supplies the reason. A service with nothing
// stored counts as on, and its pinned node plays no part.
NameVerdict DnsServicesApi::verdictFor(const QString& accountId, const QString& name) const {
    const AccountDns entry = m_accounts.value(accountId);
    for (const CatalogueFilter& filter : DnsCatalogue::filters()) {
        if (!entry.filters.contains(filter.category))
            continue;
        for (const QString& domain : filter.domains) {
            if (DnsCatalogue::nameIsUnder(name, domain))
                return {QStringLiteral("blocked"), QStringLiteral("filter:") + filter.category};
        }
    }
    for (const CatalogueCategory& category : DnsCatalogue::categories()) {
        for (const CatalogueService& service : category.services) {
            const bool on = works(service, entry.plan) && entry.services.value(service.id).enabled;
            for (const QString& domain : service.domains) {
                if (on && DnsCatalogue::nameIsUnder(name, domain))
                    return {QStringLiteral("proxied"),
                            QStringLiteral("service:%1").arg(service.id)};
            }
        }
    }
    // Empty type and reason: the name was answered without either verdict.
    return {};
}

// Each control route takes the account id as its first path value and answers 404 for an account
// the registry does not know, before reading or writing any settings.
void DnsServicesApi::addControlRoutes(RouteTable& routes) {
    // The account of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        const QString& id = call.values.at(0);
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    const auto summary = [this](const ControlCall& call, const QString& account) {
        call.reply({{QStringLiteral("account"), account},
                    {QStringLiteral("plan"), planJson(planOf(account))},
                    {QStringLiteral("services"), profile(account)},
                    {QStringLiteral("filters"), filters(account)}});
    };
    using Field = JsonField;
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/dns/{account}"),
         [named, summary](ControlCall& call) {
             if (const QString* account = named(call))
                 summary(call, *account);
         }},
        {"PUT", QStringLiteral("/dns/{account}/plan"),
         [this, named, summary](ControlCall& call) {
             const QString* account = named(call);
             // The cap is checked by hand below: null means no limit, and anything else must be a
             // whole number from 0 to 1000.
             const QJsonValue limit = call.body.value(QLatin1String("max_controllable_services"));
             if (!account || !call.check({Field::text("plan_name").optional(),
                                          Field::boolean("may_choose_node").optional(),
                                          Field::boolean("premium").optional(),
                                          Field::boolean("filters_allowed").optional(),
                                          Field::boolean("logs_allowed").optional(),
                                          Field::integer("retention_days", 0, 3650).optional()}))
                 return;
             if (!limit.isUndefined() && !limit.isNull() &&
                 (!isWholeNumber(limit) || limit.toInteger() < 0 || limit.toInteger() > 1000))
                 return call.fail(400, QStringLiteral("\"max_controllable_services\" must be "
                                                      "null or a whole number from 0 to 1000"));
             DnsPlan& plan = of(*account).plan;
             const QJsonObject& body = call.body;
             // Setting the cap also resets premium. A cap of 0 makes it false; a number above 0,
             // or null (an empty optional compares unequal to 0), makes it true. An explicit
             // premium in the same body is read afterwards and wins, so
             // {"max_controllable_services": 0, "premium": true} gives a premium plan with no
             // changes allowed.
             if (!limit.isUndefined()) {
                 plan.maxControllable =
                     limit.isNull() ? std::nullopt : std::optional(limit.toInteger());
                 // A free plan has no premium services unless told otherwise.
                 plan.premium = plan.maxControllable != 0;
             }
             // Each toString, toBool and toInteger falls back to the plan's current value, so a
             // field missing from the body leaves that setting unchanged.
             plan.planName = body.value(QLatin1String("plan_name")).toString(plan.planName);
             plan.mayChooseNode =
                 body.value(QLatin1String("may_choose_node")).toBool(plan.mayChooseNode);
             plan.premium = body.value(QLatin1String("premium")).toBool(plan.premium);
             plan.filtersAllowed =
                 body.value(QLatin1String("filters_allowed")).toBool(plan.filtersAllowed);
             plan.logsAllowed = body.value(QLatin1String("logs_allowed")).toBool(plan.logsAllowed);
             plan.retentionDays =
                 body.value(QLatin1String("retention_days")).toInteger(plan.retentionDays);
             summary(call, *account);
         }},
    };
    addControlTable(routes, table);
}

// After this, every account reads as the default plan with every service on its default route
// until it is changed again.
void DnsServicesApi::reset() {
    m_accounts.clear();
}

} // namespace pelmora::standin
