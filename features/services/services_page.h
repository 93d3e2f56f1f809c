#pragma once

#include "features/services/node_choice.h"
#include "features/services/profile_state.h"
#include "features/services/service_state.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// The banner over the services list: what the plan lets the user change.
class PlanBanner {
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    /// The plan may control nothing (the banner is highlighted and shows the
    /// all-inclusive sign).
    Q_PROPERTY(bool controlsNothing READ controlsNothing CONSTANT FINAL)
    /// The allowance is used up (the lock sign in the warning colour).
    Q_PROPERTY(bool spent READ spent CONSTANT FINAL)
public:
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    bool controlsNothing() const { return m_controlsNothing; }
    bool spent() const { return m_spent; }

    static PlanBanner of(const ProfileState& profile);

    friend bool operator==(const PlanBanner&, const PlanBanner&) = default;

private:
    QString m_title;
    QString m_text;
    bool m_controlsNothing = false;
    bool m_spent = false;
};

/// The colour role of a tile's status word.
enum class ServiceStatusTone { accent, warning, muted };

namespace ServiceStatusToneQmlNs {
Q_NAMESPACE
enum Tone {
    Accent = int(ServiceStatusTone::accent),
    Warning = int(ServiceStatusTone::warning),
    Muted = int(ServiceStatusTone::muted),
};
Q_ENUM_NS(Tone)
} // namespace ServiceStatusToneQmlNs
static_assert(int(ServiceStatusToneQmlNs::Muted) == int(ServiceStatusTone::muted),
              "every tone has its QML twin");

/// One service tile as the screen draws it, decided from the profile, the
/// service and whether a write for it is queued or running.
class ServiceTile {
    Q_GADGET
    Q_PROPERTY(pelmora::ServiceState service READ service CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy CONSTANT FINAL)
    /// The lock's sentence; empty when the service may change.
    Q_PROPERTY(QString lockText READ lockText CONSTANT FINAL)
    Q_PROPERTY(bool premiumLocked READ premiumLocked CONSTANT FINAL)
    /// The state marker is the on/off dot (else a lock sign, or the spinner
    /// while busy).
    Q_PROPERTY(bool showsDot READ showsDot CONSTANT FINAL)
    Q_PROPERTY(QString statusText READ statusText CONSTANT FINAL)
    Q_PROPERTY(pelmora::ServiceStatusToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
    Q_PROPERTY(bool showsStar READ showsStar CONSTANT FINAL)
    Q_PROPERTY(bool showsRouteChip READ showsRouteChip CONSTANT FINAL)
    /// The effective node's name, else the default route's.
    Q_PROPERTY(QString routeLabel READ routeLabel CONSTANT FINAL)
    /// A node is pinned.
    Q_PROPERTY(bool routePinned READ routePinned CONSTANT FINAL)
    /// A tap switches the service.
    Q_PROPERTY(bool toggles READ toggles CONSTANT FINAL)
    /// A tap opens the premium notice.
    Q_PROPERTY(bool opensPremium READ opensPremium CONSTANT FINAL)
    /// The name, and the lock's sentence after " — " when locked.
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT FINAL)
public:
    static ServiceTile of(const ProfileState& profile, const ServiceState& service, bool busy);

    const ServiceState& service() const { return m_service; }
    bool busy() const { return m_busy; }
    const QString& lockText() const { return m_lockText; }
    bool premiumLocked() const { return m_premiumLocked; }
    bool showsDot() const { return m_showsDot; }
    const QString& statusText() const { return m_statusText; }
    ServiceStatusTone statusTone() const { return m_statusTone; }
    ServiceStatusToneQmlNs::Tone qmlStatusTone() const {
        return ServiceStatusToneQmlNs::Tone(m_statusTone);
    }
    bool showsStar() const { return m_showsStar; }
    bool showsRouteChip() const { return m_showsRouteChip; }
    const QString& routeLabel() const { return m_routeLabel; }
    bool routePinned() const { return m_routePinned; }
    bool toggles() const { return m_toggles; }
    bool opensPremium() const { return m_opensPremium; }
    QString accessibleName() const;

    friend bool operator==(const ServiceTile&, const ServiceTile&) = default;

private:
    ServiceState m_service;
    bool m_busy = false;
    QString m_lockText;
    bool m_premiumLocked = false;
    bool m_showsDot = true;
    QString m_statusText;
    ServiceStatusTone m_statusTone = ServiceStatusTone::muted;
    bool m_showsStar = false;
    bool m_showsRouteChip = false;
    QString m_routeLabel;
    bool m_routePinned = false;
    bool m_toggles = false;
    bool m_opensPremium = false;
};

/// A category as the screen lists it: its name, the "{on} از {total}"
/// chip and its tiles in order.
class ServiceSection {
    Q_GADGET
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString countText READ countText CONSTANT FINAL)
    /// At least one service of the category is on.
    Q_PROPERTY(bool anyOn READ anyOn CONSTANT FINAL)
    /// The tiles (ServiceTile), in order.
    Q_PROPERTY(QVariantList tiles READ qmlTiles CONSTANT FINAL)
public:
    QString name() const { return m_name; }
    QString countText() const { return m_countText; }
    bool anyOn() const { return m_anyOn; }
    const QList<ServiceTile>& tiles() const { return m_tiles; }
    QVariantList qmlTiles() const;

    friend bool operator==(const ServiceSection&, const ServiceSection&) = default;

private:
    friend class ServicesPage;
    QString m_name;
    QString m_countText;
    bool m_anyOn = false;
    QList<ServiceTile> m_tiles;
};

/// The nodes of one country, for the node picker. `code` is upper-cased;
/// empty for the nodes without a country.
class NodeGroup {
    Q_GADGET
    Q_PROPERTY(QString code READ code CONSTANT FINAL)
    /// The nodes (NodeChoice), in list order.
    Q_PROPERTY(QVariantList nodes READ qmlNodes CONSTANT FINAL)
public:
    NodeGroup() = default;
    NodeGroup(QString code, QList<NodeChoice> nodes)
        : m_code(std::move(code))
        , m_nodes(std::move(nodes)) {}

    const QString& code() const { return m_code; }
    const QList<NodeChoice>& nodes() const { return m_nodes; }
    QVariantList qmlNodes() const;

    friend bool operator==(const NodeGroup&, const NodeGroup&) = default;

private:
    QString m_code;
    QList<NodeChoice> m_nodes;
};

/// The nodes grouped by country code: groups in the order of their first
/// node, nodes within a group in list order, the nodes without a code in
/// one group of their own.
QList<NodeGroup> nodeGroupsOf(const QList<NodeChoice>& nodes);

/// Everything the services screen shows of a loaded profile.
class ServicesPage {
    Q_GADGET
    Q_PROPERTY(pelmora::PlanBanner banner READ banner CONSTANT FINAL)
    /// The categories (ServiceSection), in order.
    Q_PROPERTY(QVariantList sections READ qmlSections CONSTANT FINAL)
    /// The node picker's groups (NodeGroup).
    Q_PROPERTY(QVariantList nodeGroups READ qmlNodeGroups CONSTANT FINAL)
    /// Why nodes cannot be pinned; empty when they can.
    Q_PROPERTY(QString nodeLockText READ nodeLockText CONSTANT FINAL)
    /// The premium notice's second paragraph, with the plan's name.
    Q_PROPERTY(QString premiumDetail READ premiumDetail CONSTANT FINAL)
public:
    ServicesPage() = default;
    static ServicesPage of(const ProfileState& profile, const QSet<qint64>& busy);

    const PlanBanner& banner() const { return m_banner; }
    const QList<ServiceSection>& sections() const { return m_sections; }
    const QList<NodeGroup>& nodeGroups() const { return m_nodeGroups; }
    const QString& nodeLockText() const { return m_nodeLockText; }
    const QString& premiumDetail() const { return m_premiumDetail; }
    QVariantList qmlSections() const;
    QVariantList qmlNodeGroups() const;

    friend bool operator==(const ServicesPage&, const ServicesPage&) = default;

private:
    PlanBanner m_banner;
    QList<ServiceSection> m_sections;
    QList<NodeGroup> m_nodeGroups;
    QString m_nodeLockText;
    QString m_premiumDetail;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::PlanBanner)
Q_DECLARE_METATYPE(pelmora::ServiceTile)
Q_DECLARE_METATYPE(pelmora::ServiceSection)
Q_DECLARE_METATYPE(pelmora::NodeGroup)
Q_DECLARE_METATYPE(pelmora::ServicesPage)
