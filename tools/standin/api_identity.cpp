/*
 * Registers the public network addresses an account uses, each proven by a DNS probe. A client may
 * start a probe only for its current address, which the control channel scripts. It gets a one-off
 * hostname under the resolver host, and a DoH query for that name reported through noteDohQuery
 * marks the probe seen. The client polls the probe's verdict and, once it is matched, confirms it
 * to add the address under the account's cap. Per-account state in m_accounts is created on first
 * use through of(); probes stay in m_probes by nonce until reset.
 */
#include "tools/standin/api_identity.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

#include <QDateTime>
#include <algorithm>

namespace pelmora::standin {

namespace {

const QString kIdentityPath = QStringLiteral("/api/identity");
/// Where a mismatched lookup pretends to have come from: a public resolver.
const QString kElsewhere = QStringLiteral("203.0.113.53");

// The service's refusals; the messages are shown to the user unchanged.
const ApiRefusal kNotCurrent{400, QStringLiteral("ip_not_current"),
                             QStringLiteral("این نشانی، نشانی فعلی شما نیست.")};
// Given when the account already holds max_ips addresses and the address is not one of them, both
// when a probe starts and when it is confirmed.
const ApiRefusal kLimit{
    409, QStringLiteral("ip_limit"),
    QStringLiteral(
        "سقف آدرس‌های ثبت‌شده پر است. برای افزودن این شبکه، یکی از "
        "آدرس‌های قبلی را حذف کنید.")};
// Given for a confirm whose probe is unknown, belongs to another account, was already used or is
// not matched, without saying which.
const ApiRefusal kNotMatched{400, QStringLiteral("probe_not_matched"),
                             QStringLiteral("این شبکه هنوز تأیید نشده است.")};
const ApiRefusal kProbeNotFound{404, QStringLiteral("probe_not_found"),
                                QStringLiteral("این آزمون پیدا نشد.")};
const ApiRefusal kAddressNotFound{404, QStringLiteral("ip_not_found"),
                                  QStringLiteral("این نشانی پیدا نشد.")};

// The network an account is on until the control channel changes it: not blocked, no warning or
// block reason, not dual stack.
QJsonObject defaultNetwork() {
    return {{QStringLiteral("ip"), QStringLiteral("198.51.100.24")},
            {QStringLiteral("org"), QStringLiteral("مخابرات ایران")},
            {QStringLiteral("country"), QStringLiteral("ایران")},
            {QStringLiteral("warning"), QString()},
            {QStringLiteral("block_reason"), QString()},
            {QStringLiteral("blocked"), false},
            {QStringLiteral("dual_stack"), false}};
}

// "auto" lets outcomeOf derive the result from the probe itself; lifetime_s is how long a new
// probe lives, in seconds.
QJsonObject defaultProbe() {
    return {{QStringLiteral("outcome"), QStringLiteral("auto")},
            {QStringLiteral("message"), QString()},
            {QStringLiteral("lifetime_s"), 120}};
}

QString textOf(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Creates the entry on first use, so every route that calls this (status included) leaves an entry
// behind. Const readers use value() instead and get a default-constructed entry rather than these
// defaults; currentIpOf handles that case itself.
IdentityApi::AccountIdentity& IdentityApi::of(const QString& accountId) {
    auto found = m_accounts.find(accountId);
    if (found == m_accounts.end())
        found = m_accounts.insert(accountId, {defaultNetwork(), 3, defaultProbe(), {}, false});
    return *found;
}

// Empty when the control channel set an empty ip, which status and startProbe treat as having no
// current address.
QString IdentityApi::currentIp(const AccountIdentity& entry) const {
    return textOf(entry.network, "ip");
}

// is_active is always true and both timestamps come from createdAt; is_current needs a non-empty
// current address equal to this one.
QJsonObject IdentityApi::toJson(const RegisteredAddress& address, const QString& current) const {
    return {{QStringLiteral("id"), address.id},
            {QStringLiteral("ip"), address.ip},
            {QStringLiteral("is_active"), true},
            {QStringLiteral("asn_org"), textOrNull(address.org)},
            {QStringLiteral("is_current"), !current.isEmpty() && address.ip == current},
            {QStringLiteral("inactive_reason"), QJsonValue(QJsonValue::Null)},
            {QStringLiteral("label"), QJsonValue(QJsonValue::Null)},
            {QStringLiteral("created_at"), isoTime(address.createdAt)},
            {QStringLiteral("last_seen_at"), isoTime(address.createdAt)}};
}

QJsonObject IdentityApi::status(const AccountIdentity& entry) const {
    const QString current = currentIp(entry);
    const bool registered = !current.isEmpty() && std::any_of(entry.ips.begin(), entry.ips.end(),
                                                              [&](const RegisteredAddress& a) {
                                                                  return a.ip == current;
                                                              });
    const auto json = [&](const RegisteredAddress& address) { return toJson(address, current); };
    // Every network detail reads as null while there is no current address, whatever the network
    // object holds.
    const auto ofNetwork = [&](const char* key) {
        return current.isEmpty() ? QJsonValue(QJsonValue::Null)
                                 : textOrNull(textOf(entry.network, key));
    };
    // dns_ip and its org are filled only after a DoH query from this account was noted and while a
    // current address exists; otherwise they carry no value.
    const bool dnsSeen = entry.dnsSeen && !current.isEmpty();
    return {
        {QStringLiteral("ips"), jsonList(entry.ips, json)},
        {QStringLiteral("active_count"), qint64(entry.ips.size())},
        {QStringLiteral("max_ips"), entry.maxIps},
        {QStringLiteral("current_ip"), textOrNull(current)},
        {QStringLiteral("current_ip_registered"), registered},
        {QStringLiteral("current_ip_warning"), ofNetwork("warning")},
        {QStringLiteral("current_ip_blocked"),
         !current.isEmpty() && entry.network.value(QLatin1String("blocked")).toBool()},
        {QStringLiteral("current_ip_block_reason"), ofNetwork("block_reason")},
        {QStringLiteral("current_ip_org"), ofNetwork("org")},
        {QStringLiteral("dns_ip"), dnsSeen ? QJsonValue(current) : QJsonValue()},
        {QStringLiteral("dns_ip_org"), dnsSeen ? ofNetwork("org") : QJsonValue()},
        {QStringLiteral("current_ip_country"), ofNetwork("country")},
        {QStringLiteral("dual_stack"), entry.network.value(QLatin1String("dual_stack")).toBool()},
        {QStringLiteral("cutover_notice"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("last_served_at"), QJsonValue(QJsonValue::Null)}};
}

// A scripted outcome other than auto overrides the probe on every poll, so changing the script
// changes probes already issued. The script cannot choose matched, so matched comes only from a
// seen probe. Under auto, seen wins even after the lifetime; otherwise a probe issued at t with
// 120000 ms reads pending up to t+120000 and expired after.
QString IdentityApi::outcomeOf(const IdentityProbe& probe) const {
    const QString scripted = textOf(m_accounts.value(probe.accountId).probe, "outcome");
    if (scripted != QLatin1String("auto"))
        return scripted;
    if (probe.seen)
        return QStringLiteral("matched");
    if (now() > probe.issuedAt + probe.lifetimeMs)
        return QStringLiteral("expired");
    return QStringLiteral("pending");
}

QJsonObject IdentityApi::verdict(const IdentityProbe& probe) const {
    const AccountIdentity entry = m_accounts.value(probe.accountId);
    const QString outcome = outcomeOf(probe);
    const QString current = currentIp(entry);
    const QJsonValue null(QJsonValue::Null);
    QJsonObject reply{{QStringLiteral("status"), outcome},
                      {QStringLiteral("diagnosis"), null},
                      {QStringLiteral("dns_ip"), null},
                      {QStringLiteral("http_ip"), textOrNull(current)},
                      {QStringLiteral("message"), null}};
    if (outcome == QLatin1String("matched")) {
        reply[QStringLiteral("diagnosis")] = QStringLiteral("ok");
        reply[QStringLiteral("dns_ip")] = probe.requestedIp;
    } else if (outcome == QLatin1String("mismatch") || outcome == QLatin1String("expired")) {
        const bool mismatch = outcome == QLatin1String("mismatch");
        reply[QStringLiteral("diagnosis")] =
            mismatch ? QStringLiteral("ip_mismatch") : QStringLiteral("expired");
        if (mismatch)
            reply[QStringLiteral("dns_ip")] = kElsewhere;
        reply[QStringLiteral("message")] = textOrNull(textOf(entry.probe, "message"));
    }
    return reply;
}

IdentityProbe* IdentityApi::probeOf(const ApiCall& call, const QString& nonce) {
    // A nonce of another account answers as unknown, so one account cannot read or confirm
    // another's probe. The pointer points into m_probes and holds only until that hash changes.
    const auto found = m_probes.find(nonce);
    if (found == m_probes.end() || found->accountId != call.account->id)
        return nullptr;
    return &*found;
}

void IdentityApi::addRoutes(RouteTable& routes) {
    using Field = JsonField;
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = kIdentityPath + QStringLiteral("/status"),
         .answer = [this](ApiCall& call) { call.reply(200, status(of(call.account->id))); }},
        {.method = "POST",
         .path = kIdentityPath + QStringLiteral("/probe/start"),
         .fields = {Field::nonEmptyText("requested_ip")},
         .answer = [this](ApiCall& call) { startProbe(call); }},
        {.method = "GET",
         .path = kIdentityPath + QStringLiteral("/probe/{nonce}"),
         .answer =
             [this](ApiCall& call) {
                 const IdentityProbe* probe = probeOf(call, call.pathValues.value(0));
                 if (!probe)
                     return call.fail(kProbeNotFound);
                 call.reply(200, verdict(*probe));
             }},
        {.method = "POST",
         .path = kIdentityPath + QStringLiteral("/ips/confirm"),
         .fields = {Field::nonEmptyText("nonce")},
         .answer = [this](ApiCall& call) { confirm(call); }},
        {.method = "DELETE",
         .path = kIdentityPath + QStringLiteral("/ips/{id}"),
         .answer =
             [this](ApiCall& call) {
                 AccountIdentity& entry = of(call.account->id);
                 // Deleting frees a slot under the cap. An already used probe cannot re-add the
                 // address, so the network must be probed again.
                 if (call.find(entry.ips, kAddressNotFound)) {
                     removeById(entry.ips, call.id);
                     call.noContent();
                 }
             }},
    };
    m_api->add(routes, table);
}

// Refusals come in order: not the current address, then a blocked network, then the cap.
void IdentityApi::startProbe(const ApiCall& call) {
    AccountIdentity& entry = of(call.account->id);
    const QString current = currentIp(entry);
    const QString requested = call.text(QStringLiteral("requested_ip"));
    if (current.isEmpty() || requested != current)
        return call.fail(kNotCurrent);
    // A blocked network is refused with its scripted warning as the message, or a generic one when
    // the warning is empty.
    if (entry.network.value(QLatin1String("blocked")).toBool()) {
        const QString warning = textOf(entry.network, "warning");
        return call.fail({403, QStringLiteral("ip_blocked"),
                          warning.isEmpty() ? QStringLiteral("این شبکه قابل ثبت نیست.") : warning});
    }
    const bool known =
        findIf(entry.ips, [&](const RegisteredAddress& a) { return a.ip == current; }) != nullptr;
    // The cap applies only to a new address: with a cap of 3 and 3 registered, a probe for one of
    // them still starts, while one for a fourth address is refused.
    if (!known && entry.ips.size() >= entry.maxIps)
        return call.fail(kLimit);

    IdentityProbe probe;
    probe.nonce = randomToken("");
    // The nonce is the first label of the hostname, so a DoH query for <nonce>.probe.<resolver
    // host> matches exactly one probe in noteDohQuery.
    probe.hostname = probe.nonce + QStringLiteral(".probe.") + m_resolverHost;
    probe.accountId = call.account->id;
    probe.requestedIp = requested;
    probe.issuedAt = now();
    const qint64 lifetime = entry.probe.value(QLatin1String("lifetime_s")).toInteger();
    // Seconds become milliseconds to compare with now(): 120 s gives 120000 ms. The lifetime is
    // fixed here, so a later script change does not alter probes already issued.
    probe.lifetimeMs = lifetime * 1000;
    // Probes stay until reset, so a used or expired nonce still answers its verdict.
    m_probes.insert(probe.nonce, probe);
    call.reply(200, {{QStringLiteral("nonce"), probe.nonce},
                     {QStringLiteral("hostname"), probe.hostname},
                     {QStringLiteral("expires_in_seconds"), lifetime}});
}

// The probe must belong to the caller, be unused and read matched right now; it is then marked
// used, so one nonce confirms at most once.
void IdentityApi::confirm(const ApiCall& call) {
    IdentityProbe* probe = probeOf(call, call.text(QStringLiteral("nonce")));
    if (!probe || probe->used || outcomeOf(*probe) != QLatin1String("matched"))
        return call.fail(kNotMatched);
    AccountIdentity& entry = of(call.account->id);
    const QString current = currentIp(entry);
    // The probe's requested address is registered even if the network changed after the probe
    // started; an address already in the list is returned as it is, not added twice.
    RegisteredAddress* address =
        findIf(entry.ips, [&](const RegisteredAddress& a) { return a.ip == probe->requestedIp; });
    if (!address) {
        // Checked again because other probes may have filled the cap since this one started.
        if (entry.ips.size() >= entry.maxIps)
            return call.fail(kLimit);
        address = &entry.ips.emplaceBack();
        address->id = m_nextId++;
        address->ip = probe->requestedIp;
        // The org is taken from the network as it stands at confirm time.
        address->org = textOf(entry.network, "org");
        address->createdAt = now();
    }
    probe->used = true;
    call.reply(200, toJson(*address, current));
}

// Read through value(), so this neither creates an entry nor uses the defaults of of() for an
// unseen account.
std::pair<qint64, qint64> IdentityApi::addressUsage(const QString& accountId) const {
    const AccountIdentity entry = m_accounts.value(accountId);
    return {entry.ips.size(), entry.maxIps};
}

QString IdentityApi::currentIpOf(const QString& accountId) const {
    // An account the area has not met yet is on the default network.
    const auto found = m_accounts.constFind(accountId);
    return found == m_accounts.cend() ? textOf(defaultNetwork(), "ip") : currentIp(*found);
}

// In registration order, since confirm appends each new address.
QStringList IdentityApi::registeredIpsOf(const QString& accountId) const {
    QStringList ips;
    for (const RegisteredAddress& address : m_accounts.value(accountId).ips)
        ips.append(address.ip);
    return ips;
}

// Queries without an account are ignored. Any other query marks the account's DNS as seen for
// status. A probe is marked only when it belongs to the querying account and the name equals its
// hostname exactly, by case-sensitive comparison.
void IdentityApi::noteDohQuery(const QString& name, const QString& accountId) {
    if (accountId.isEmpty())
        return;
    of(accountId).dnsSeen = true;
    for (IdentityProbe& probe : m_probes) {
        if (probe.accountId == accountId && probe.hostname == name)
            probe.seen = true;
    }
}

void IdentityApi::addControlRoutes(RouteTable& routes) {
    // The account's identity, or none once answered 404.
    const auto named = [this](const ControlCall& call) {
        const QString& id = call.values.at(0);
        // Goes through of(), so any control request for a known account gives it an identity
        // entry.
        return call.found(m_api->accounts().find(id), "account") ? &of(id) : nullptr;
    };
    // {"account","network","max_ips","probe","ips":[…],"probes":[…]}.
    const auto summary = [this, named](const ControlCall& call) {
        const AccountIdentity* entry = named(call);
        if (!entry)
            return;
        const QString current = currentIp(*entry);
        const auto address = [&](const RegisteredAddress& a) { return toJson(a, current); };
        QJsonArray probes;
        // Each of the account's probes is listed with its live outcome, scripted ones included.
        for (const IdentityProbe& probe : std::as_const(m_probes)) {
            if (probe.accountId == call.values.at(0))
                probes.append(QJsonObject{{QStringLiteral("nonce"), probe.nonce},
                                          {QStringLiteral("hostname"), probe.hostname},
                                          {QStringLiteral("requested_ip"), probe.requestedIp},
                                          {QStringLiteral("seen"), probe.seen},
                                          {QStringLiteral("used"), probe.used},
                                          {QStringLiteral("status"), outcomeOf(probe)}});
        }
        call.reply({{QStringLiteral("account"), call.values.at(0)},
                    {QStringLiteral("network"), entry->network},
                    {QStringLiteral("max_ips"), entry->maxIps},
                    {QStringLiteral("probe"), entry->probe},
                    {QStringLiteral("ips"), jsonList(entry->ips, address)},
                    {QStringLiteral("probes"), probes}});
    };
    using Field = JsonField;
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/identity/{account}"), summary},
        {"PUT", QStringLiteral("/identity/{account}/network"),
         [named, summary](ControlCall& call) {
             AccountIdentity* entry = named(call);
             // The listed fields are written into the network object. Setting ip to "" leaves the
             // account without a current address, which hides its network details and refuses
             // every new probe.
             if (entry &&
                 call.copyFields(
                     {Field::text("ip").optional(), Field::text("org").optional(),
                      Field::text("country").optional(), Field::text("warning").optional(),
                      Field::text("block_reason").optional(), Field::boolean("blocked").optional(),
                      Field::boolean("dual_stack").optional()},
                     entry->network))
                 summary(call);
         }},
        {"PUT", QStringLiteral("/identity/{account}/plan"),
         [named, summary](ControlCall& call) {
             AccountIdentity* entry = named(call);
             // max_ips is required here and may be set below the current count: existing addresses
             // stay, but no new one is added until enough are deleted.
             if (entry && call.check({Field::integer("max_ips", 0, 1000)})) {
                 entry->maxIps = call.body.value(QLatin1String("max_ips")).toInteger();
                 summary(call);
             }
         }},
        {"PUT", QStringLiteral("/identity/{account}/probe"),
         [named, summary](ControlCall& call) {
             AccountIdentity* entry = named(call);
             // The outcome script applies at once to every probe of the account, already issued or
             // not, while lifetime_s reaches only probes started afterwards.
             if (entry &&
                 call.copyFields(
                     {Field::matching("outcome", QStringLiteral("auto|pending|mismatch|expired"))
                          .optional(),
                      Field::text("message").optional(),
                      Field::integer("lifetime_s", 1, 86400).optional()},
                     entry->probe))
                 summary(call);
         }},
    };
    addControlTable(routes, table);
}

// Ids restart at 1, so address ids repeat across resets.
void IdentityApi::reset() {
    m_accounts.clear();
    m_probes.clear();
    m_nextId = 1;
}

} // namespace pelmora::standin
