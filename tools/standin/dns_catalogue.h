#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::standin {

/// One service of the catalogue and the names its traffic is known by.
struct CatalogueService {
    qint64 id = 0;
    QString name;
    QString icon; // a monogram key: a brand ("youtube") or a glyph ("tv")
    QString description;
    bool premium = false;
    QStringList domains; // a name is the service's when it is one of these or lies below one
};

struct CatalogueCategory {
    QString name;
    QString slug;
    QString icon;
    QList<CatalogueService> services;
};

/// An exit node a service may be pinned to.
struct CatalogueNode {
    qint64 id = 0;
    QString name;
    QString countryCode; // empty: a node without a country
    QString routeDescription;
    bool premium = false;
};

/// A content-filter category: its texts, whether its list is published, the
/// size it announces and the few names the stand-in blocks with it.
struct CatalogueFilter {
    QString category;
    QString label;
    QString description;
    QString icon;
    bool available = false;
    qint64 domainCount = 0;
    QStringList domains;
};

/// The stand-in's fixed catalogue of services, exit nodes and filter
/// categories, the same for every account and every run. Service ids start
/// at 101 and node ids at 1, so a client that mixes the two up is caught.
namespace DnsCatalogue {

const QList<CatalogueCategory>& categories();
const QList<CatalogueNode>& nodes();
const QList<CatalogueFilter>& filters();

/// The service of `id`, or null.
const CatalogueService* service(qint64 id);
/// The node of `id`, or null.
const CatalogueNode* node(qint64 id);
/// The node a service that is on and pinned to none goes out through.
qint64 defaultNodeId();
/// Every service id, in catalogue order.
QList<qint64> serviceIds();

/// Whether `name` (lower case, without the final dot) is `domain` or lies
/// below it.
bool nameIsUnder(const QString& name, const QString& domain);

} // namespace DnsCatalogue

} // namespace pelmora::standin
