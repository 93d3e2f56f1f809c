/*
 * Scripts the services and content-filter APIs so the real ServicesController and
 * FiltersController can be pictured in seven places. goTo rebuilds the profile and filter states
 * from the place name and signs the ScriptedSession in. Answers hands those states back on every
 * read and every apply, so changes made on screen never alter what comes back; only the profile
 * read throws, and only in failed. finish runs once the screen is drawn and, for picker and
 * premium, builds a ServiceTile from the loaded profile and calls the screen's openRoute or
 * openPremium with it.
 */
#include "tools/screenshot/scripted_services.h"

#include "core/async/detach.h"
#include "core/network/api_exception.h"
#include "features/services/qml/services_qml_types.h"
#include "features/services/services_page.h"
#include "features/services/services_repository.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace pelmora::screenshot {

namespace {
ServiceState service(qint64 id, const char* name, const char* icon, bool premium, bool on,
                     std::optional<qint64> pinned = std::nullopt) {
    ServiceState::Fields fields;
    fields.id = id;
    fields.name = QString::fromUtf8(name);
    // A null icon leaves the field unset, as for service 107.
    if (icon)
        fields.icon = QString::fromUtf8(icon);
    fields.isPremium = premium;
    fields.enabled = on;
    fields.proxyNodeId = pinned;
    // An enabled service routes through its pinned node, or node 1 when unpinned; a disabled one
    // has none. Service 110 pinned to 4 resolves to 4, service 105 to 1.
    fields.effectiveNodeId = on ? std::optional<qint64>(pinned.value_or(1)) : std::nullopt;
    return ServiceState(std::move(fields));
}

NodeChoice node(qint64 id, const char* name, const char* country, const char* route, bool premium) {
    // Null pointers become nullopt: node 3 has no route and node 5 no country.
    return NodeChoice(id, QString::fromUtf8(name),
                      country ? std::optional<QString>(QString::fromUtf8(country)) : std::nullopt,
                      route ? std::optional<QString>(QString::fromUtf8(route)) : std::nullopt,
                      premium);
}

ProfileState profileFor(const QString& place) {
    // premium shares the free profile and differs only in finish; picker and failed fall to the
    // final branch below.
    const bool free = place == QLatin1String("free") || place == QLatin1String("premium");
    const bool spent = place == QLatin1String("spent");
    const bool unlimited = place == QLatin1String("unlimited");
    ProfileState::Fields fields;
    // finish picks services by position: category 2 service 1 is id 110 and category 0 service 1
    // is id 102, so reordering here changes what finish opens.
    fields.categories = {
        {QStringLiteral("ویدیو"),
         {service(101, "YouTube", "youtube", false, true,
                  unlimited ? std::optional<qint64>(2) : std::nullopt),
          service(102, "Netflix", "netflix", true, !free),
          service(103, "تلویزیون آنلاین", "tv", false, !spent)}},
        {QStringLiteral("شبکه‌های اجتماعی"),
         {service(105, "Instagram", "instagram", false, true),
          service(106, "Telegram", "telegram", false, spent ? false : true),
          service(107, "Play Store", nullptr, false, true)}},
        {QStringLiteral("بازی و هوش مصنوعی"),
         {service(108, "Steam", "steam", false, true),
          service(110, "ChatGPT", "openai", true, !free,
                  free ? std::nullopt : std::optional<qint64>(4))}},
    };
    fields.nodes = {node(1, "فرانکفورت", "de",
                         "از آلمان، کم‌تأخیر برای اروپا", false),
                    node(2, "آمستردام", "NL", "هلند", false), node(3, "برلین", "DE", nullptr, true),
                    node(4, "استانبول", "TR", "ترکیه", false),
                    node(5, "لبهٔ ابری", nullptr,
                         "نزدیک‌ترین نقطهٔ شبکهٔ ابری", false)};
    // free and premium control no services and carry an empty plan name.
    if (free) {
        fields.maxControllableServices = 0;
        fields.planName = QString();
    } else if (spent) {
        fields.maxControllableServices = 2;
        fields.controlledCount = 2;
        fields.mayChooseNode = false;
        fields.planName = QStringLiteral("پایه");
    } else if (unlimited) {
        fields.mayChooseNode = true;
        fields.controlledCount = 2;
        fields.planName = QStringLiteral("طلایی");
    } else {
        fields.maxControllableServices = 3;
        fields.controlledCount = 1;
        fields.mayChooseNode = true;
    }
    return ProfileState(std::move(fields));
}

FiltersState filtersFor(const QString& place) {
    // Same free test as profileFor, covering free and premium.
    const bool free = place == QLatin1String("free") || place == QLatin1String("premium");
    auto filter = [](const char* key, const char* label, const char* description, const char* icon,
                     bool on, bool available, qint64 domains) {
        ContentFilter::Fields fields;
        fields.category = QString::fromUtf8(key);
        fields.label = QString::fromUtf8(label);
        fields.description = QString::fromUtf8(description);
        fields.icon = QString::fromUtf8(icon);
        fields.enabled = on;
        fields.available = available;
        fields.domainCount = domains;
        return ContentFilter(std::move(fields));
    };
    FiltersState::Fields fields;
    // Filters are allowed everywhere except the free profile; only malware is switched on, and
    // only outside it.
    fields.allowed = !free;
    fields.planName = free ? QString() : QStringLiteral("طلایی");
    fields.filters = {
        filter("malware", "بدافزار و فیشینگ", "دامنه‌های آلوده و جعلی",
               "shield", !free, true, 1200),
        filter("adult", "محتوای بزرگسالان",
               "سایت‌های نامناسب برای کودکان", "flag", false, true, 8600),
        filter("gambling", "قمار", "سایت‌های شرط‌بندی", "coins", false, true, 0),
        filter("ads", "تبلیغات", "تبلیغات و ردیاب‌ها", "global", false, false, 0)};
    fields.safeSearch = false;
    fields.safeSearchLabel = QStringLiteral("جست‌وجوی ایمن");
    fields.safeSearchDescription =
        QStringLiteral("نتایج نامناسب از جست‌وجو حذف می‌شود");
    fields.safeSearchCaveat =
        QStringLiteral("در مرورگرهایی که DNS خودشان را دارند ممکن است اثر نکند.");
    fields.safeSearchProviders = {QStringLiteral("Google"), QStringLiteral("Bing"),
                                  QStringLiteral("YouTube"), QStringLiteral("DuckDuckGo")};
    return FiltersState(std::move(fields));
}

} // namespace

class ScriptedServices::Answers final : public ServicesRepository {
public:
    QCoro::Task<ProfileState> profile() override {
        // The filters read never throws, so the filters screen still loads in failed.
        if (failing)
            throw ApiException::unreadable(500);
        co_return current;
    }
    // Applies ignore their arguments and return the scripted state unchanged.
    QCoro::Task<ProfileState> applyServices(QList<ServiceChange>) override { co_return current; }
    QCoro::Task<FiltersState> filters() override { co_return filtersState; }
    QCoro::Task<FiltersState> applyFilters(std::optional<QStringList>,
                                           std::optional<bool>) override {
        co_return filtersState;
    }

    ProfileState current;
    FiltersState filtersState;
    bool failing = false;
};

const QStringList& ScriptedServices::places() {
    static const QStringList names{QStringLiteral("limited"),   QStringLiteral("spent"),
                                   QStringLiteral("unlimited"), QStringLiteral("free"),
                                   QStringLiteral("picker"),    QStringLiteral("premium"),
                                   QStringLiteral("failed")};
    return names;
}

ScriptedServices::ScriptedServices()
    : m_answers(std::make_unique<Answers>())
    , m_services(*m_answers, m_signedIn.session,
                 [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; })
    , m_filters(*m_answers, m_signedIn.session) {}

ScriptedServices::~ScriptedServices() = default;

void ScriptedServices::provide() {
    qml::ServicesControllerForeign::provide(&m_services);
    qml::FiltersControllerForeign::provide(&m_filters);
}

bool ScriptedServices::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    m_place = place;
    m_answers->current = profileFor(place);
    m_answers->filtersState = filtersFor(place);
    m_answers->failing = place == QLatin1String("failed");
    m_signedIn.signIn();
    return true;
}

bool ScriptedServices::finish(QQmlEngine& engine, QQuickWindow& window) const {
    const bool picker = m_place == QLatin1String("picker");
    if (!picker && m_place != QLatin1String("premium"))
        return true;
    QQuickItem* shown = findDrawn(window.contentItem(), QStringLiteral("servicesScreen"));
    // Without a loaded profile there is nothing to build the tile from, so finish fails, including
    // while the first load is still pending.
    if (!shown || !m_services.state().data())
        return false;
    const ProfileState& profile = *m_services.state().data();
    // The picker for the pinned ChatGPT; the notice for the locked Netflix.
    const ServiceState& subject = picker ? profile.categories().at(2).services.at(1)
                                         : profile.categories().at(0).services.at(1);
    const QVariant tile = QVariant::fromValue(ServiceTile::of(profile, subject, false));
    QJSValue screen = engine.toScriptValue(shown);
    const QString method = picker ? QStringLiteral("openRoute") : QStringLiteral("openPremium");
    // The tile reaches QML as a script value; an exception thrown by the screen method becomes
    // false.
    const QJSValue opened =
        screen.property(method).callWithInstance(screen, {engine.toScriptValue(tile)});
    return !opened.isError();
}

} // namespace pelmora::screenshot
