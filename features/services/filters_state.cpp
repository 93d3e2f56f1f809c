/*
 * Reads the filters reply into ContentFilter and FiltersState. It also derives two things from a
 * state: the complete category list that a switch sends, and the lock texts that explain why a
 * filter or safe search cannot be switched on.
 */
#include "features/services/filters_state.h"

#include "core/network/lenient_json.h"
#include "features/services/services_json.h"
#include "features/services/services_texts.h"

namespace pelmora {

using services_json::textOr;

ContentFilter ContentFilter::fromJson(const QJsonObject& json) {
    const LenientJson read(json);
    Fields fields;
    fields.category = textOr(json, QLatin1StringView("category"), QString());
    fields.label = textOr(json, QLatin1StringView("label"), QString());
    fields.description = textOr(json, QLatin1StringView("description"), QString());
    fields.icon = textOr(json, QLatin1StringView("icon"), QString());
    fields.enabled = read.isTrue(QLatin1StringView("enabled"));
    fields.available = read.isTrue(QLatin1StringView("available"));
    // A domain_count that is absent or unreadable becomes 0, which filterSubtitle shows as the
    // description alone.
    fields.domainCount = read.integer(QLatin1StringView("domain_count")).value_or(0);
    return ContentFilter(std::move(fields));
}

FiltersState FiltersState::fromJson(const QJsonObject& json) {
    const LenientJson read(json);
    Fields fields;
    fields.allowed = read.isTrue(QLatin1StringView("allowed"));
    fields.planName = textOr(json, QLatin1StringView("plan_name"), QString());
    const QList<QJsonObject> filters =
        services_json::strictObjects(json, QLatin1StringView("filters"));
    for (const QJsonObject& filter : filters)
        fields.filters.append(ContentFilter::fromJson(filter));
    fields.safeSearch = read.isTrue(QLatin1StringView("safe_search"));
    // A missing label falls back to the default text, so the safe-search row is never unnamed.
    fields.safeSearchLabel = textOr(json, QLatin1StringView("safe_search_label"),
                                    ServicesTexts::safeSearchDefaultLabel());
    fields.safeSearchDescription =
        textOr(json, QLatin1StringView("safe_search_description"), QString());
    fields.safeSearchCaveat = textOr(json, QLatin1StringView("safe_search_caveat"), QString());
    fields.safeSearchProviders = read.texts(QLatin1StringView("safe_search_providers"));
    return FiltersState(std::move(fields));
}

QStringList FiltersState::enabledCategories() const {
    QStringList keys;
    for (const ContentFilter& filter : m_fields.filters) {
        if (filter.enabled())
            keys.append(filter.category());
    }
    return keys;
}

QStringList FiltersState::categoriesWith(const QString& category, bool on) const {
    // Example: with [ads, adult] enabled, switching ads on gives [adult, ads] and switching it off
    // gives [adult]. Because removeAll runs first, no key is ever sent twice.
    QStringList keys = enabledCategories();
    keys.removeAll(category);
    if (on)
        keys.append(category);
    return keys;
}

QString FiltersState::planWord() const {
    // An empty plan name becomes the generic plan word, so the lock sentence always has a subject.
    return m_fields.planName.isEmpty() ? ServicesTexts::currentPlan() : m_fields.planName;
}

std::optional<QString> FiltersState::lockFor(const ContentFilter& filter) const {
    // The order matters. An enabled filter returns first, so it can always be switched off, and an
    // unpublished filter shows its own lock even on a plan that forbids filters.
    if (filter.enabled())
        return std::nullopt;
    if (!filter.available())
        return ServicesTexts::notPublishedLock();
    if (!m_fields.allowed)
        return ServicesTexts::filterPlanLock().arg(planWord());
    return std::nullopt;
}

std::optional<QString> FiltersState::safeSearchLock() const {
    // Safe search that is already on is never locked, so it can be switched off; the lock applies
    // only while it is off and the plan disallows it.
    if (m_fields.safeSearch || m_fields.allowed)
        return std::nullopt;
    return ServicesTexts::safeSearchPlanLock().arg(planWord());
}

} // namespace pelmora
