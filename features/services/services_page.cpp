/*
 * Turns a loaded ProfileState into the view gadgets QML draws: the plan banner, one section of
 * tiles per category, the node picker's country groups and the lock texts. Each tile gets its lock
 * from serviceLockFor and its busy flag from the set the controller passes in. All numbers shown
 * are converted to Persian digits before they fill the texts' placeholders.
 */
#include "features/services/services_page.h"

#include "core/util/digits.h"
#include "features/services/service_lock.h"
#include "features/services/services_texts.h"

#include <algorithm>

namespace pelmora {

namespace {
// Numbers shown in the Persian texts use Persian digits.
QString persian(qint64 n) {
    return digits::toPersianDigits(QString::number(n));
}

// Wraps each gadget in a QVariant so that QML can read the list.
template <typename T> QVariantList variants(const QList<T>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}
} // namespace

PlanBanner PlanBanner::of(const ProfileState& profile) {
    PlanBanner banner;
    const std::optional<qint64> limit = profile.maxControllableServices();
    const QString& plan = profile.planName();
    // Checked first, since a plan that controls nothing wins over any limit. The title and text
    // change when any service in the catalogue is premium.
    if (!profile.mayControlAnything()) {
        const QList<ServiceState> all = profile.allServices();
        const bool anyPremium = std::any_of(all.cbegin(), all.cend(),
                                            [](const ServiceState& s) { return s.isPremium(); });
        banner.m_controlsNothing = true;
        banner.m_title = anyPremium ? ServicesTexts::bannerFreePremiumTitle()
                                    : ServicesTexts::bannerFreeAllTitle();
        banner.m_text = anyPremium ? ServicesTexts::bannerFreePremiumText()
                                   : ServicesTexts::bannerFreeAllText();
        return banner;
    }
    // No limit means full control. The plan's own name is the title when it has one.
    if (!limit) {
        banner.m_title = plan.isEmpty() ? ServicesTexts::bannerFullTitle() : plan;
        banner.m_text = ServicesTexts::bannerFullText();
        return banner;
    }
    // A missing remaining count reads as 0 and so shows the spent text. With limit 5, 3 controlled
    // and 2 remaining, the text is filled with the Persian digits for 3, 5 and 2.
    const qint64 remaining = profile.remaining().value_or(0);
    banner.m_title = plan.isEmpty() ? ServicesTexts::bannerLimitTitle() : plan;
    if (remaining > 0) {
        banner.m_text = ServicesTexts::bannerLimitText().arg(persian(profile.controlledCount()),
                                                             persian(*limit), persian(remaining));
    } else {
        banner.m_spent = true;
        banner.m_text = ServicesTexts::bannerSpentText().arg(persian(*limit));
    }
    return banner;
}

ServiceTile ServiceTile::of(const ProfileState& profile, const ServiceState& service, bool busy) {
    ServiceTile tile;
    tile.m_service = service;
    tile.m_busy = busy;
    const std::optional<ServiceLock> lock = serviceLockFor(profile, service);
    tile.m_lockText = lock ? lock->text() : QString();
    tile.m_premiumLocked = lock && lock->kind == ServiceLockKind::premium;
    // The on/off dot shows when nothing locks the service. It also shows on a plan that controls
    // nothing, where the lock only fixes the state, unless the service is premium-locked.
    tile.m_showsDot = !lock || (!profile.mayControlAnything() && !tile.m_premiumLocked);
    if (tile.m_premiumLocked) {
        tile.m_statusText = ServicesTexts::statusPremium();
        tile.m_statusTone = ServiceStatusTone::warning;
    } else if (service.enabled()) {
        tile.m_statusText = ServicesTexts::statusOn();
        tile.m_statusTone = ServiceStatusTone::accent;
    } else {
        tile.m_statusText = ServicesTexts::statusOff();
        tile.m_statusTone = ServiceStatusTone::muted;
    }
    tile.m_showsStar = service.isPremium() && !tile.m_premiumLocked;
    // On a plan that controls nothing, the chip shows only when the service has an effective node
    // to name.
    tile.m_showsRouteChip =
        !tile.m_premiumLocked && (profile.mayControlAnything() || service.effectiveNodeId());
    const std::optional<NodeChoice> effective = profile.nodeById(service.effectiveNodeId());
    tile.m_routeLabel = effective ? effective->name() : ServicesTexts::defaultRoute();
    tile.m_routePinned = service.proxyNodeId().has_value();
    // Both taps are off while busy, so a second write cannot be started from the tile.
    tile.m_toggles = !busy && !lock;
    tile.m_opensPremium = !busy && tile.m_premiumLocked;
    return tile;
}

QString ServiceTile::accessibleName() const {
    if (m_lockText.isEmpty())
        return m_service.name();
    return m_service.name() + ServicesTexts::lockSeparator() + m_lockText;
}

QVariantList ServiceSection::qmlTiles() const {
    return variants(m_tiles);
}

QVariantList NodeGroup::qmlNodes() const {
    return variants(m_nodes);
}

// The codes and members lists run in parallel, with the group index shared between them, which
// keeps groups in the order of their first node. Codes are upper-cased, so "de" and "DE" join one
// group, and a missing code joins the empty-code group. For example, nodes DE, FR, de give the
// groups DE (two nodes) and FR. The search is linear in the number of groups.
QList<NodeGroup> nodeGroupsOf(const QList<NodeChoice>& nodes) {
    QList<QString> codes;
    QList<QList<NodeChoice>> members;
    for (const NodeChoice& node : nodes) {
        const QString code = node.countryCode().value_or(QString()).toUpper();
        qsizetype at = codes.indexOf(code);
        if (at < 0) {
            codes.append(code);
            members.append(QList<NodeChoice>());
            at = codes.size() - 1;
        }
        members[at].append(node);
    }
    QList<NodeGroup> groups;
    for (qsizetype i = 0; i < codes.size(); ++i)
        groups.append(NodeGroup(codes.at(i), members.at(i)));
    return groups;
}

ServicesPage ServicesPage::of(const ProfileState& profile, const QSet<qint64>& busy) {
    ServicesPage page;
    page.m_banner = PlanBanner::of(profile);
    for (const ServiceCategory& category : profile.categories()) {
        ServiceSection section;
        section.m_name = category.name;
        qint64 on = 0;
        for (const ServiceState& service : category.services) {
            // Counts enabled services, whatever their lock, for the "on of total" chip.
            on += service.enabled() ? 1 : 0;
            section.m_tiles.append(ServiceTile::of(profile, service, busy.contains(service.id())));
        }
        section.m_anyOn = on > 0;
        section.m_countText =
            ServicesTexts::categoryCount().arg(persian(on), persian(category.services.size()));
        page.m_sections.append(section);
    }
    page.m_nodeGroups = nodeGroupsOf(profile.nodes());
    const std::optional<ServiceLock> nodeLock = nodeLockFor(profile);
    page.m_nodeLockText = nodeLock ? nodeLock->text() : QString();
    // The free plan's word stands in when the profile has no plan name.
    page.m_premiumDetail = ServicesTexts::premiumDetail().arg(
        profile.planName().isEmpty() ? ServicesTexts::freePlan() : profile.planName());
    return page;
}

QVariantList ServicesPage::qmlSections() const {
    return variants(m_sections);
}

QVariantList ServicesPage::qmlNodeGroups() const {
    return variants(m_nodeGroups);
}

} // namespace pelmora
