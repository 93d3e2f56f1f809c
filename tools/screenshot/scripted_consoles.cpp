/*
 * Drives the real console setup controller and console watch for the pictures from two scripted
 * repositories. Identity answers the identity status from a JSON reply, and Answers serves a fixed
 * device setup and a scripted console check. goTo sets the identity status and the check reply for
 * the chosen place and decides whether setup() or check() throws; `tv` also selects that device in
 * the watch. The controllers read the new script on their next calls, and setup retries use a wait
 * that returns at once.
 */
#include "tools/screenshot/scripted_consoles.h"

#include "core/network/api_exception.h"
#include "features/consoles/console_repository.h"
#include "features/consoles/qml/consoles_qml_types.h"
#include "features/identity/identity_repository.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pelmora::screenshot {

namespace {

// Reads a narrow literal as UTF-8, so non-ASCII texts keep their characters.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds one device entry. A device accepts a secondary address unless told otherwise, and the
// note key appears only when a note is given.
QJsonObject device(const char* id, const char* name, const QStringList& steps,
                   bool acceptsSecondary = true, const char* note = nullptr) {
    QJsonObject entry{{QStringLiteral("id"), text(id)},
                      {QStringLiteral("name"), text(name)},
                      {QStringLiteral("steps"), QJsonArray::fromStringList(steps)},
                      {QStringLiteral("accepts_secondary"), acceptsSecondary}};
    if (note)
        entry.insert(QStringLiteral("note"), text(note));
    return entry;
}

// Rebuilt on each setup() call and never changed by goTo, so every place shows the same four
// devices. Only the last, with id `tv`, refuses a secondary address and carries a note.
QJsonObject setupReply() {
    return QJsonObject{
        {QStringLiteral("primary_dns"), QStringLiteral("185.231.182.53")},
        {QStringLiteral("secondary_dns"), QStringLiteral("185.231.183.53")},
        {QStringLiteral("devices"),
         QJsonArray{
             device("ps5", "PlayStation 5",
                    {text("به Settings بروید و Network را باز کنید"),
                     text("گزینهٔ Set Up Internet Connection را بزنید"),
                     text("روی شبکهٔ خود Advanced Settings را انتخاب کنید"),
                     text("گزینهٔ DNS Settings را روی Manual بگذارید و دو آدرس را وارد کنید")}),
             device("xbox", "Xbox Series",
                    {text("Settings › General › Network settings"),
                     text("Advanced settings › DNS settings › Manual"),
                     text("آدرس اول و دوم را وارد کنید")}),
             device("switch", "Nintendo Switch",
                    {text("System Settings › Internet › Internet Settings"),
                     text("شبکهٔ خود را انتخاب و Change Settings را بزنید"),
                     text("DNS Settings را روی Manual بگذارید")}),
             device("tv", "Samsung Smart TV",
                    {text("Settings › General › Network › Network Status"),
                     text("IP Settings › DNS Setting › Enter manually")},
                    false, "بعد از ذخیره، تلویزیون را یک بار خاموش و روشن کنید."),
         }},
        {QStringLiteral("general_notes"),
         QJsonArray{
             text("اگر دستگاه بعد از تغییر DNS به اینترنت وصل نشد، یک بار مودم را "
                  "خاموش و روشن کنید."),
             text(
                 "آدرس‌ها را دستی وارد کنید؛ گزینهٔ خودکار DNS اپراتور را برمی‌گرداند.")}},
        {QStringLiteral("cgnat"),
         QJsonObject{
             {QStringLiteral("title"), text("اینترنت شما پشت CGNAT است")},
             {QStringLiteral("message"),
              text(
                  "اپراتور یک IP را بین چند مشترک تقسیم کرده است، پس سرویس نمی‌تواند "
                  "خانهٔ شما را از روی IP بشناسد. از اپراتور IP اختصاصی بخواهید.")}}}};
}

} // namespace

// Only status() reads the script. The probe calls return default-built values, confirm always
// reports id 1, and remove and triggerLookup do nothing.
class ScriptedConsoles::Identity final : public IdentityRepository {
public:
    QCoro::Task<IdentityStatus> status() override { co_return IdentityStatus::fromJson(reply); }
    QCoro::Task<ProbeChallenge> startProbe(QString) override { co_return ProbeChallenge(); }
    QCoro::Task<ProbeResult> pollProbe(QString) override { co_return ProbeResult(); }
    QCoro::Task<AuthorizedIp> confirm(QString) override {
        co_return AuthorizedIp::fromJson({{QStringLiteral("id"), 1}});
    }
    QCoro::Task<void> remove(qint64) override { co_return; }
    QCoro::Task<void> triggerLookup(QString) override { co_return; }

    QJsonObject reply;
};

// setup() always sends the fixed reply, while check() sends whatever goTo last stored. Each throws
// the offline error while its flag is set.
class ScriptedConsoles::Answers final : public ConsoleRepository {
public:
    QCoro::Task<ConsoleSetup> setup() override {
        if (setupFails)
            throw ApiException(ApiException::Kind::offline);
        co_return ConsoleSetup::fromJson(setupReply());
    }
    QCoro::Task<ConsoleCheck> check() override {
        if (checkFails)
            throw ApiException(ApiException::Kind::offline);
        co_return ConsoleCheck::fromJson(checkReply);
    }

    QJsonObject checkReply;
    // Both flags are rewritten by every goTo, so a place's failure lasts only until the next call.
    bool setupFails = false;
    bool checkFails = false;
};

const QStringList& ScriptedConsoles::places() {
    static const QStringList names{QStringLiteral("serving"),   QStringLiteral("unregistered"),
                                   QStringLiteral("cgnat"),     QStringLiteral("tv"),
                                   QStringLiteral("unreached"), QStringLiteral("failed")};
    return names;
}

// The registrar's callback always returns false.
ScriptedConsoles::ScriptedConsoles()
    : m_identity(std::make_unique<Identity>())
    , m_answers(std::make_unique<Answers>())
    , m_registrar(*m_identity, [] { return false; })
    // Retries without waits, so a failing load shows its error at once.
    , m_setup(*m_answers, [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; })
    , m_watch(*m_answers, m_setup, m_registrar, m_foreground, m_clipboard) {}

ScriptedConsoles::~ScriptedConsoles() = default;

void ScriptedConsoles::provide() {
    qml::ConsoleSetupControllerForeign::provide(&m_setup);
    qml::ConsoleWatchForeign::provide(&m_watch);
}

bool ScriptedConsoles::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    const bool unregistered = place == QLatin1String("unregistered");
    // Every place except `unregistered` and `cgnat` reports the current address as registered,
    // with a limit of 3.
    QJsonObject status{{QStringLiteral("current_ip"), QStringLiteral("5.160.42.17")},
                       {QStringLiteral("current_ip_registered"), !unregistered},
                       {QStringLiteral("max_ips"), 3}};
    // `cgnat` swaps in another address, unregistered and blocked with reason cgnat. Its check
    // reply stays the serving one, since only `unregistered` changes it.
    if (place == QLatin1String("cgnat")) {
        status.insert(QStringLiteral("current_ip"), QStringLiteral("100.72.14.9"));
        status.insert(QStringLiteral("current_ip_registered"), false);
        status.insert(QStringLiteral("current_ip_blocked"), true);
        status.insert(QStringLiteral("current_ip_block_reason"), QStringLiteral("cgnat"));
    }
    m_identity->reply = status;

    // Builds one evidence entry: the domain seen, its group label, a fixed response label, whether
    // it is console traffic, and how many seconds ago it was seen.
    const auto evidence = [](const char* domain, const char* group, bool console, int age) {
        return QJsonObject{{QStringLiteral("domain"), text(domain)},
                           {QStringLiteral("group_label"), text(group)},
                           {QStringLiteral("response_label"), text("پاسخ از مسیر پلمورا")},
                           {QStringLiteral("console"), console},
                           {QStringLiteral("age_seconds"), age}};
    };
    // `unregistered` reports that the user is elsewhere. The watched address differs from the
    // current one, the suggested action is register, and no queries were seen.
    if (unregistered) {
        m_answers->checkReply = QJsonObject{
            {QStringLiteral("state"), QStringLiteral("elsewhere")},
            {QStringLiteral("title"), text("الان از شبکهٔ دیگری وصل هستید")},
            {QStringLiteral("message"),
             text(
                 "آدرسی که ثبت کرده‌اید با اینترنتی که الان از آن استفاده می‌کنید فرق دارد.")},
            {QStringLiteral("next_step"), text("اگر در خانه هستید، آدرس این اینترنت را ثبت کنید.")},
            {QStringLiteral("action"), QStringLiteral("register")},
            {QStringLiteral("window_seconds"), 600},
            {QStringLiteral("watching"), QJsonArray{QStringLiteral("2.144.8.90")}},
            {QStringLiteral("current_ip"), QStringLiteral("5.160.42.17")},
            {QStringLiteral("browsing_elsewhere"), true},
            {QStringLiteral("queries"), 0},
            {QStringLiteral("served"), 0}};
    } else {
        // Every other place reports serving: 131 of 148 queries served, last seen 8 seconds ago,
        // which matches the youngest of the three evidence entries. Two of those entries are
        // console traffic.
        m_answers->checkReply = QJsonObject{
            {QStringLiteral("state"), QStringLiteral("serving")},
            {QStringLiteral("title"),
             text("درخواست‌های خانه به پلمورا می‌رسد")},
            {QStringLiteral("message"),
             text(
                 "کنسول شما از مسیر پلمورا جواب می‌گیرد و سرویس‌ها باز می‌شوند.")},
            {QStringLiteral("action"), QStringLiteral("none")},
            {QStringLiteral("window_seconds"), 600},
            {QStringLiteral("watching"), QJsonArray{QStringLiteral("5.160.42.17")}},
            {QStringLiteral("current_ip"), QStringLiteral("5.160.42.17")},
            {QStringLiteral("queries"), 148},
            {QStringLiteral("served"), 131},
            {QStringLiteral("last_seen_seconds"), 8},
            {QStringLiteral("evidence"),
             QJsonArray{evidence("psn-rsc.prod.dl.playstation.net", "کنسول", true, 8),
                        evidence("store.playstation.com", "کنسول", true, 41),
                        evidence("www.youtube.com", "ویدیو", false, 95)}}};
    }
    // `failed` breaks the setup fetch and `unreached` breaks the check; every other place clears
    // both.
    m_answers->setupFails = place == QLatin1String("failed");
    m_answers->checkFails = place == QLatin1String("unreached");
    // Selects the device whose id is tv in the setup reply, the one with the note and no secondary
    // address.
    if (place == QLatin1String("tv"))
        m_watch.select(QStringLiteral("tv"));
    return true;
}

} // namespace pelmora::screenshot
