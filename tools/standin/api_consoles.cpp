/*
 * Serves the console set-up guide and each account's console check, with control routes to inspect
 * and steer them. Callers report each query through noteArrived when it arrives and through
 * noteAnswered once it is answered. Queries are kept per account in a list bounded by kCapacity,
 * each tagged with the registered home address it came from and with whether serving was on. check
 * reads that list newest first, counts answered queries from registered addresses inside the
 * account's window, and picks a verdict state; a forced state or reply from the control routes
 * overrides it. Entries are created lazily by `of`, and reset restores the default set-up and
 * forgets every account.
 */
#include "tools/standin/api_consoles.h"

#include "tools/standin/api_common.h"
#include "tools/standin/api_identity.h"
#include "tools/standin/billing_catalogue.h"
#include "tools/standin/control_api.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pelmora::standin {

namespace {

// Also the path that checkRequests counts in the API request log.
const QString kSetupPath = QStringLiteral("/api/public/console-setup");
const QString kCheckPath = QStringLiteral("/api/user/dns/console-check");

/// Names that consoles look up (their stores, sign-in and network tests):
/// these and every name below them.
const QStringList kConsoleDomains{
    QStringLiteral("playstation.net"),
    QStringLiteral("playstation.com"),
    QStringLiteral("sonyentertainmentnetwork.com"),
    QStringLiteral("xboxlive.com"),
    QStringLiteral("xbox.com"),
    QStringLiteral("nintendo.net"),
    QStringLiteral("nintendo.com"),
};

// A name matches a listed domain exactly, or when it ends in the domain with a dot before it. A
// name that only shares the trailing letters without that dot does not match.
bool consoleLike(const QString& domain) {
    return std::any_of(kConsoleDomains.begin(), kConsoleDomains.end(), [&](const QString& d) {
        return domain == d || domain.endsWith(QLatin1Char('.') + d);
    });
}

/// The texts and action of one verdict; `%1` in a text is the window in
/// minutes.
struct Verdict {
    // `state` is the key that verdictOf compares, and `action` is sent as Latin-1 text: register,
    // services or none.
    const char* state;
    QString title;
    QString message;
    QString nextStep; // "" for none
    const char* action;
    QString note; // "" for none
};

// Holds the texts of the six computed states. Each verdict's `note` here is empty, so check only
// adds a note of its own for a serving home.
const QList<Verdict>& verdicts() {
    static const QList<Verdict> all{
        {"unregistered", QStringLiteral("آدرس خانه هنوز ثبت نشده"),
         QStringLiteral(
             "تا آدرس اینترنت خانه ثبت نشود، درخواست‌های کنسول و تلویزیون را از بقیه "
             "تشخیص نمی‌دهیم."),
         QStringLiteral("اول آدرس این اینترنت را ثبت کنید."), "register", QString()},
        {"elsewhere", QStringLiteral("الان از اینترنت دیگری وصل هستید"),
         QStringLiteral(
             "آدرس فعلی شما با آدرس ثبت‌شدهٔ خانه یکی نیست و از آدرس خانه "
             "هم درخواستی نرسیده است."),
         QStringLiteral("اگر الان در خانه هستید، آدرس این اینترنت را هم ثبت کنید."), "register",
         QString()},
        {"silent", QStringLiteral("هنوز درخواستی نرسیده"),
         QStringLiteral("در %1 دقیقهٔ گذشته هیچ درخواستی از آدرس خانه به ما نرسیده است."),
         QStringLiteral(
             "آدرس‌های DNS را روی دستگاه وارد کنید و دستگاه را یک بار خاموش و "
             "روشن کنید."),
         "none", QString()},
        {"unserved",
         QStringLiteral(
             "درخواست‌ها می‌رسند ولی از مسیر پلمورا نمی‌روند"),
         QStringLiteral(
             "درخواست‌های خانه به ما می‌رسند، اما هیچ‌کدام از مسیر پلمورا جواب نگرفته‌اند."),
         QStringLiteral(
             "سرویس‌هایی را که لازم دارید در فهرست سرویس‌ها روشن کنید."),
         "services", QString()},
        {"serving", QStringLiteral("همه چیز درست کار می‌کند"),
         QStringLiteral(
             "درخواست‌های خانه به ما می‌رسند و از مسیر پلمورا جواب می‌گیرند."),
         QString(), "none", QString()},
        {"stalled", QStringLiteral("مدتی است درخواستی نرسیده"),
         QStringLiteral(
             "قبلاً درخواست‌های خانه به ما می‌رسید، اما در %1 دقیقهٔ گذشته چیزی نرسیده است."),
         QStringLiteral(
             "ببینید دستگاه روشن است، به همین اینترنت وصل است و آدرس‌های DNS آن "
             "عوض نشده‌اند."),
         "none", QString()},
    };
    return all;
}

// Linear lookup by state key. It returns null for a forced state not in the table, and check then
// sends empty texts and action "none".
const Verdict* verdictOf(const QString& state) {
    for (const Verdict& verdict : verdicts()) {
        if (state == QLatin1String(verdict.state))
            return &verdict;
    }
    return nullptr;
}

/// The note of a serving home that has shown nothing that looks like a console.
const QString kNoConsoleYet = QStringLiteral(
    "هنوز درخواستی شبیه کنسول ندیده‌ایم؛ اگر کنسول روشن است، فروشگاه یا یک بازی آنلاین آن را "
    "باز کنید.");

// Settings of an account seen for the first time: the default window, and queries treated as
// served.
QJsonObject defaultSettings() {
    return {{QStringLiteral("window_seconds"), ConsolesApi::kDefaultWindowSeconds},
            {QStringLiteral("served"), true}};
}

QJsonObject device(const char* id, const char* name, const QStringList& steps,
                   bool acceptsSecondary, const QString& note) {
    return {{QStringLiteral("id"), QLatin1String(id)},
            {QStringLiteral("name"), QLatin1String(name)},
            {QStringLiteral("steps"), QJsonArray::fromStringList(steps)},
            {QStringLiteral("accepts_secondary"), acceptsSecondary},
            {QStringLiteral("note"), textOrNull(note)}};
}

// Integer division truncates, so 1999 ms gives 1 second.
QJsonValue secondsOrNull(std::optional<qint64> ms) {
    return ms ? QJsonValue(*ms / 1000) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The reply of the public set-up route until PUT /console-setup replaces it, and again after
// reset. Each device lists its steps and whether it takes a second address.
QJsonObject ConsolesApi::defaultSetup() {
    const QJsonArray devices{
        device(
            "ps5", "PlayStation 5",
            {QStringLiteral("از صفحهٔ اصلی به «Settings» بروید."),
             QStringLiteral("گزینهٔ «Network» و بعد «Settings» را باز کنید."),
             QStringLiteral("گزینهٔ «Set Up Internet Connection» را بزنید، روی شبکهٔ خود "
                            "دکمهٔ Options را فشار دهید و «Advanced Settings» را انتخاب "
                            "کنید."),
             QStringLiteral(
                 "در «DNS Settings» گزینهٔ «Manual» را بگذارید و آدرس‌ها را "
                 "وارد کنید.")},
            true, QString()),
        device("xbox", "Xbox Series X|S",
               {QStringLiteral("دکمهٔ Xbox را بزنید و به «Profile & system» و بعد «Settings» "
                               "بروید."),
                QStringLiteral("General › Network settings › Advanced settings"),
                QStringLiteral("گزینهٔ «DNS settings» را روی «Manual» بگذارید و آدرس اول و "
                               "دوم را وارد کنید.")},
               true, QString()),
        device(
            "switch", "Nintendo Switch",
            {QStringLiteral("در صفحهٔ اصلی «System Settings» را باز کنید."),
             QStringLiteral("به «Internet» و بعد «Internet Settings» بروید و شبکهٔ خود را "
                            "انتخاب کنید."),
             QStringLiteral("گزینهٔ «Change Settings» را بزنید و «DNS Settings» را روی "
                            "«Manual» بگذارید."),
             QStringLiteral(
                 "آدرس‌ها را در «Primary DNS» و «Secondary DNS» بنویسید و ذخیره "
                 "کنید.")},
            true, QString()),
        device("samsung-tv", "Samsung Smart TV",
               {QStringLiteral("با کنترل به «Settings» و بعد «General» بروید."),
                QStringLiteral("گزینهٔ «Network» و بعد «Network Status» را باز کنید و «IP "
                               "Settings» را بزنید."),
                QStringLiteral("در «DNS Setting» گزینهٔ «Enter manually» را انتخاب کنید و آدرس "
                               "اول را وارد کنید.")},
               false,
               QStringLiteral("بعد از ذخیره، تلویزیون را یک بار خاموش و روشن کنید تا آدرس "
                              "تازه را بگیرد.")),
    };
    const QJsonArray notes{
        QStringLiteral(
            "اگر دستگاه برای DNS گزینهٔ «Automatic» دارد، آن را روی دستی بگذارید؛ "
            "وگرنه دوباره آدرس‌های اینترنت خانه را می‌گیرد."),
        QStringLiteral(
            "بعد از عوض کردن آدرس‌ها، دستگاه را یک بار خاموش و روشن کنید تا "
            "پاسخ‌های قبلی را فراموش کند."),
    };
    const QJsonObject cgnat{
        {QStringLiteral("title"), QStringLiteral("اینترنت شما آدرس عمومی جداگانه ندارد")},
        {QStringLiteral("message"),
         QStringLiteral(
             "اپراتور اینترنت شما یک آدرس عمومی را میان چند مشترک تقسیم می‌کند (CGNAT)، پس "
             "نمی‌توانیم خانهٔ شما را از روی آدرس بشناسیم. از اپراتور یک IP ثابت بخواهید یا "
             "کنسول را به اینترنت دیگری وصل کنید.")},
    };
    return {{QStringLiteral("primary_dns"), QStringLiteral("198.51.100.53")},
            {QStringLiteral("secondary_dns"), QStringLiteral("198.51.100.54")},
            {QStringLiteral("devices"), devices},
            {QStringLiteral("general_notes"), notes},
            {QStringLiteral("cgnat"), cgnat}};
}

// Creates the entry on first use with default settings, no forced verdict and no queries. Even a
// control GET for a known account therefore creates one.
ConsolesApi::AccountConsoles& ConsolesApi::of(const QString& accountId) {
    auto found = m_accounts.find(accountId);
    if (found == m_accounts.end())
        found = m_accounts.insert(accountId, {defaultSettings(), {}, {}});
    return *found;
}

// Names ending in m_probeSuffix and calls without an account are ignored.
void ConsolesApi::noteArrived(const QString& accountId, const QString& name, const QString& type) {
    if (accountId.isEmpty() || name.endsWith(m_probeSuffix))
        return;
    AccountConsoles& entry = of(accountId);
    const QString current = m_identity->currentIpOf(accountId);
    ConsoleQuery query;
    query.at = QDateTime::currentMSecsSinceEpoch();
    query.domain = name;
    query.type = type;
    // `from` is kept only when the caller's current address is one of its registered ones. Queries
    // from elsewhere are stored with an empty `from`, which check skips.
    query.from = !current.isEmpty() && m_identity->registeredIpsOf(accountId).contains(current)
                     ? current
                     : QString();
    // Serving is recorded per query at arrival, so changing `served` later does not rewrite
    // earlier queries.
    query.served = entry.settings.value(QLatin1String("served")).toBool();
    entry.queries.append(query);
    // Oldest queries are dropped first once the list is past kCapacity.
    while (entry.queries.size() > kCapacity)
        entry.queries.removeFirst();
}

// Only marks queries of accounts that already have an entry; it never creates one.
void ConsolesApi::noteAnswered(const QString& accountId, const QString& name, const QString& type,
                               qint64 arrivedAt) {
    const auto found = m_accounts.find(accountId);
    if (accountId.isEmpty() || found == m_accounts.end())
        return;
    // The unanswered query of that name and type that arrived closest to
    // `arrivedAt`: one a fault answered instead stays unanswered for good.
    ConsoleQuery* match = nullptr;
    for (ConsoleQuery& query : found->queries) {
        if (query.answered || query.domain != name || query.type != type)
            continue;
        // Picks the unanswered query closest in time to `arrivedAt`; on a tie the earlier one in
        // the list wins. Unanswered A queries for the same name at 1000 and 5000, with arrivedAt
        // 4200, mark the one at 5000 (800 apart against 3200).
        if (!match || std::abs(query.at - arrivedAt) < std::abs(match->at - arrivedAt))
            match = &query;
    }
    // The query's time becomes `arrivedAt`, the time from which check measures its age.
    if (match) {
        match->answered = true;
        match->at = arrivedAt;
    }
}

QJsonObject ConsolesApi::check(const QString& accountId) const {
    // Reads a copy with defaults so that check, being const, never creates an entry.
    const AccountConsoles entry = m_accounts.value(accountId, {defaultSettings(), {}, {}});
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QStringList watching = m_identity->registeredIpsOf(accountId);
    const QString current = m_identity->currentIpOf(accountId);
    const bool elsewhere = !current.isEmpty() && !watching.contains(current);
    const qint64 windowSeconds = entry.settings.value(QLatin1String("window_seconds")).toInteger();

    qint64 queries = 0;
    qint64 served = 0;
    bool consoleSeen = false;
    std::optional<qint64> lastSeenMs;
    std::optional<qint64> lastServedMs;
    QJsonArray evidence;
    // Newest first: the evidence is the newest few within the window.
    for (auto it = entry.queries.crbegin(); it != entry.queries.crend(); ++it) {
        const ConsoleQuery& query = *it;
        // Unanswered queries, queries with no home address, and queries from an address no longer
        // registered are skipped, even inside the window.
        if (!query.answered || query.from.isEmpty() || !watching.contains(query.from))
            continue;
        // Ages are clamped at 0 in case a query's time lies ahead of now. lastSeenMs and
        // lastServedMs are updated before the window test, so they can be older than the window.
        const qint64 age = std::max<qint64>(0, now - query.at);
        lastSeenMs = lastSeenMs ? std::min(*lastSeenMs, age) : age;
        if (query.served)
            lastServedMs = lastServedMs ? std::min(*lastServedMs, age) : age;
        // With a 300-second window, a query aged 299999 ms counts and one aged 300001 ms does not.
        if (age > windowSeconds * 1000)
            continue;
        const bool console = consoleLike(query.domain);
        ++queries;
        served += query.served ? 1 : 0;
        consoleSeen = consoleSeen || console;
        // The loop runs newest first, so the evidence holds the newest kEvidence queries inside
        // the window.
        if (evidence.size() < kEvidence)
            evidence.append(
                QJsonObject{{QStringLiteral("domain"), query.domain},
                            {QStringLiteral("group"),
                             console ? QStringLiteral("console") : QStringLiteral("web")},
                            {QStringLiteral("group_label"),
                             console ? QStringLiteral("کنسول") : QStringLiteral("وب")},
                            {QStringLiteral("kind"), query.type},
                            {QStringLiteral("response_type"),
                             query.served ? QStringLiteral("proxied") : QStringLiteral("direct")},
                            {QStringLiteral("response_label"),
                             query.served ? QStringLiteral("پاسخ از پلمورا")
                                          : QStringLiteral("پاسخ مستقیم، بدون پلمورا")},
                            {QStringLiteral("console"), console},
                            {QStringLiteral("age_seconds"), age / 1000}});
    }

    // The first that holds: no address to watch; nothing from the home while
    // browsing from another network; nothing in the window although the home
    // was heard before it (stalled) or never (silent); heard but never
    // served; served.
    QString state;
    // With registered addresses, nothing inside a 10-minute window and one query heard 20 minutes
    // ago, the state is stalled; had none ever been heard, it would be silent.
    if (watching.isEmpty())
        state = QStringLiteral("unregistered");
    else if (queries == 0 && elsewhere)
        state = QStringLiteral("elsewhere");
    else if (queries == 0)
        state = lastSeenMs ? QStringLiteral("stalled") : QStringLiteral("silent");
    else
        state = served == 0 ? QStringLiteral("unserved") : QStringLiteral("serving");
    // A forced state replaces the computed one even when no verdict of that name exists.
    const QJsonValue forcedState = entry.forced.value(QLatin1String("state"));
    if (forcedState.isString())
        state = forcedState.toString();

    const Verdict* verdict = verdictOf(state);
    // Window minutes are rounded and at least 1: 90 s gives 2 (1.5 rounds up) and 20 s gives 1.
    // They are sent in Persian digits.
    const QString minutes = BillingCatalogue::persianDigits(
        std::max<qint64>(1, qint64(std::lround(double(windowSeconds) / 60.0))));
    // arg is applied only to texts that hold %1, since QString::arg warns about a missing
    // placeholder.
    const auto text = [&](const QString& pattern) {
        return pattern.contains(QLatin1String("%1")) ? pattern.arg(minutes) : pattern;
    };
    QString note = verdict ? verdict->note : QString();
    // The only note check adds itself, given when the home is served but no console-like name has
    // been seen in the window.
    if (state == QLatin1String("serving") && !consoleSeen)
        note = kNoConsoleYet;
    QJsonObject reply{
        {QStringLiteral("state"), state},
        {QStringLiteral("title"), verdict ? text(verdict->title) : QString()},
        {QStringLiteral("message"), verdict ? text(verdict->message) : QString()},
        {QStringLiteral("next_step"), textOrNull(verdict ? text(verdict->nextStep) : QString())},
        {QStringLiteral("action"),
         verdict ? QLatin1String(verdict->action) : QLatin1String("none")},
        {QStringLiteral("note"), textOrNull(note)},
        {QStringLiteral("window_seconds"), windowSeconds},
        {QStringLiteral("watching"), QJsonArray::fromStringList(watching)},
        {QStringLiteral("current_ip"), textOrNull(current)},
        {QStringLiteral("browsing_elsewhere"), elsewhere},
        {QStringLiteral("queries"), queries},
        {QStringLiteral("served"), served},
        {QStringLiteral("last_seen_seconds"), secondsOrNull(lastSeenMs)},
        {QStringLiteral("last_served_seconds"), secondsOrNull(lastServedMs)},
        {QStringLiteral("console_seen"), consoleSeen},
        {QStringLiteral("evidence"), evidence},
    };
    // Forced reply keys are written last and win over everything above. With forced
    // {"state":"silent","reply":{"state":"x"}}, the texts are silent's but the sent state is "x".
    const QJsonObject overrides = entry.forced.value(QLatin1String("reply")).toObject();
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        reply.insert(it.key(), it.value());
    return reply;
}

// Scans the whole request log on each call and counts every request to the check path, including
// refused ones. Only requests that carried a valid token are counted under an account.
QJsonObject ConsolesApi::checkRequests() const {
    qint64 total = 0;
    QJsonObject accounts;
    for (const QJsonValue& request : m_api->requestLog()) {
        if (request[QLatin1String("path")].toString() != kCheckPath)
            continue;
        ++total;
        const QString account = request[QLatin1String("account")].toString();
        if (!account.isEmpty())
            accounts.insert(account, accounts.value(account).toInteger() + 1);
    }
    return {{QStringLiteral("total"), total}, {QStringLiteral("accounts"), accounts}};
}

// The set-up route is public. The check route keeps the default Account access, so `call.account`
// is set by the token check before `answer` runs.
void ConsolesApi::addRoutes(RouteTable& routes) {
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = kSetupPath,
         .access = ApiAccess::Public,
         .answer = [this](ApiCall& call) { call.reply(200, m_setup); }},
        {.method = "GET",
         .path = kCheckPath,
         .answer = [this](ApiCall& call) { call.reply(200, check(call.account->id)); }},
    };
    m_api->add(routes, table);
}

void ConsolesApi::addControlRoutes(RouteTable& routes) {
    // The account of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        // The account comes from the first path value and must exist in the account book.
        const QString& id = call.values.at(0);
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    // Lists the account's queries newest first and includes the same check reply that the account
    // would get.
    const auto summary = [this](const ControlCall& call, const QString& account) {
        const AccountConsoles& entry = of(account);
        QJsonArray queries;
        for (auto it = entry.queries.crbegin(); it != entry.queries.crend(); ++it)
            queries.append(QJsonObject{{QStringLiteral("domain"), it->domain},
                                       {QStringLiteral("type"), it->type},
                                       {QStringLiteral("time"), it->at},
                                       {QStringLiteral("from"), textOrNull(it->from)},
                                       {QStringLiteral("served"), it->served},
                                       {QStringLiteral("answered"), it->answered},
                                       {QStringLiteral("console"), consoleLike(it->domain)}});
        call.reply({{QStringLiteral("account"), account},
                    {QStringLiteral("settings"), entry.settings},
                    {QStringLiteral("forced"), entry.forced.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                      : QJsonValue(entry.forced)},
                    {QStringLiteral("queries"), queries},
                    {QStringLiteral("check_requests"),
                     checkRequests()[QLatin1String("accounts")][account].toInteger()},
                    {QStringLiteral("check"), check(account)}});
    };
    const QString path = QStringLiteral("/console-check/{account}");
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/console-setup"),
         [this](ControlCall& call) { call.reply(m_setup); }},
        // The whole set-up replaced by the object sent, whatever its keys.
        {"PUT", QStringLiteral("/console-setup"),
         [this](ControlCall& call) {
             // Unlike the other PUTs, the set-up accepts any keys, since the object sent replaces
             // it whole.
             if (!call.hasBody)
                 return call.fail(400, QStringLiteral("the body must be one JSON object"));
             m_setup = call.body;
             call.reply(m_setup);
         }},
        {"GET", QStringLiteral("/console-check-requests"),
         [this](ControlCall& call) { call.reply(checkRequests()); }},
        {"GET", path,
         [named, summary](ControlCall& call) {
             if (const QString* account = named(call))
                 summary(call, *account);
         }},
        {"PUT", path + QStringLiteral("/settings"),
         [this, named, summary](ControlCall& call) {
             // The summary is sent only when copyFields accepts the body. The window is limited to
             // 1 to 86400 seconds.
             const QString* account = named(call);
             if (account &&
                 call.copyFields({JsonField::integer("window_seconds", 1, 86400).optional(),
                                  JsonField::boolean("served").optional()},
                                 of(*account).settings))
                 summary(call, *account);
         }},
        // The forced verdict as a whole: a state, reply keys, or both.
        {"PUT", path + QStringLiteral("/forced"),
         [this, named, summary](ControlCall& call) {
             // The stored forced object is replaced, not merged. A body with neither key stores an
             // empty object, which the summary reports as a null `forced`.
             const QString* account = named(call);
             if (!account || !call.check({JsonField::nonEmptyText("state").optional()}))
                 return;
             const QJsonValue reply = call.body.value(QLatin1String("reply"));
             if (!reply.isUndefined() && !reply.isObject())
                 return call.fail(400, QStringLiteral("\"reply\" must be an object"));
             // Any key besides `state` and `reply` is refused 400, so a mistyped key is not stored
             // without effect.
             for (const QString& key : call.body.keys()) {
                 if (key != QLatin1String("state") && key != QLatin1String("reply"))
                     return call.fail(400, QStringLiteral("unknown key \"%1\"").arg(key));
             }
             of(*account).forced = call.body;
             summary(call, *account);
         }},
        {"DELETE", path + QStringLiteral("/forced"),
         [this, named, summary](ControlCall& call) {
             // Clears both the forced state and the reply keys, so check's computed reply is sent
             // again.
             if (const QString* account = named(call)) {
                 of(*account).forced = {};
                 summary(call, *account);
             }
         }},
    };
    addControlTable(routes, table);
}

// Restores the default set-up and forgets every account's settings, forced verdict and queries.
void ConsolesApi::reset() {
    m_setup = defaultSetup();
    m_accounts.clear();
}

} // namespace pelmora::standin
