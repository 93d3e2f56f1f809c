/*
 * Registers the services feature's C++ types with QML through wrapper types. The two controllers
 * and ServicesTexts become singletons, and the engine calls their create functions to get them.
 * The tone namespace exposes its enum. The remaining gadgets become value types that QML can read
 * but never construct; they arrive only through the controllers' page properties or
 * ServiceMarks.look.
 */
#pragma once

// What QML sees of the services feature, declared for the module
// Pelmora.Services so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/services/filters_controller.h"
#include "features/services/filters_page.h"
#include "features/services/node_choice.h"
#include "features/services/service_mark.h"
#include "features/services/service_state.h"
#include "features/services/services_controller.h"
#include "features/services/services_page.h"
#include "features/services/services_texts.h"

#include <QtQml/qqml.h>

// Forward declarations suffice because create takes the engines only as unnamed pointers.
class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `ServicesController`: the services profile and its writes.
struct ServicesControllerForeign {
    // Q_GADGET gives the wrapper the meta-object that the QML registration macros are read from.
    Q_GADGET
    QML_FOREIGN(pelmora::ServicesController)
    QML_NAMED_ELEMENT(ServicesController)
    QML_SINGLETON
public:
    // Stores the controller that create later hands out.
    static void provide(ServicesController* controller);
    // Called by the engine when QML first needs the singleton; both engine arguments go unused.
    static ServicesController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `FiltersController`: the content filters and their writes.
struct FiltersControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::FiltersController)
    QML_NAMED_ELEMENT(FiltersController)
    QML_SINGLETON
public:
    static void provide(FiltersController* controller);
    static FiltersController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `ServicesTexts`: the screens' Persian texts.
struct ServicesTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ServicesTexts)
    QML_NAMED_ELEMENT(ServicesTexts)
    QML_SINGLETON
public:
    // Unlike the controllers, this singleton has no provide step: create makes the instance
    // itself.
    static ServicesTexts* create(QQmlEngine*, QJSEngine*);
};

/// The tone of a tile's status word (`ServiceStatusTone.Accent`, …).
namespace ServiceStatusToneForeign {
// Q_NAMESPACE gives this namespace a meta-object, so QML_FOREIGN_NAMESPACE can expose
// ServiceStatusToneQmlNs under the name ServiceStatusTone.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ServiceStatusToneQmlNs)
QML_NAMED_ELEMENT(ServiceStatusTone)
} // namespace ServiceStatusToneForeign

// Value types need a lower-case QML name. The QML_UNCREATABLE text is the error reported if QML
// tries to construct one.
struct ServiceStateForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ServiceState)
    QML_VALUE_TYPE(serviceState)
    QML_UNCREATABLE("services come from ServicesController.page")
};

struct NodeChoiceForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NodeChoice)
    QML_VALUE_TYPE(nodeChoice)
    QML_UNCREATABLE("nodes come from ServicesController.page")
};

struct PlanBannerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::PlanBanner)
    QML_VALUE_TYPE(planBanner)
    QML_UNCREATABLE("banners come from ServicesController.page")
};

struct ServiceTileForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ServiceTile)
    QML_VALUE_TYPE(serviceTile)
    QML_UNCREATABLE("tiles come from ServicesController.page")
};

struct ServiceSectionForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ServiceSection)
    QML_VALUE_TYPE(serviceSection)
    QML_UNCREATABLE("sections come from ServicesController.page")
};

struct NodeGroupForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NodeGroup)
    QML_VALUE_TYPE(nodeGroup)
    QML_UNCREATABLE("groups come from ServicesController.page")
};

struct ServicesPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ServicesPage)
    QML_VALUE_TYPE(servicesPage)
    QML_UNCREATABLE("pages come from ServicesController.page")
};

struct ContentFilterForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ContentFilter)
    QML_VALUE_TYPE(contentFilter)
    QML_UNCREATABLE("filters come from FiltersController.page")
};

struct FilterRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::FilterRow)
    QML_VALUE_TYPE(filterRow)
    QML_UNCREATABLE("rows come from FiltersController.page")
};

struct FiltersPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::FiltersPage)
    QML_VALUE_TYPE(filtersPage)
    QML_UNCREATABLE("pages come from FiltersController.page")
};

struct ServiceMarkLookForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ServiceMarkLook)
    QML_VALUE_TYPE(serviceMarkLook)
    QML_UNCREATABLE("looks come from ServiceMarks.look")
};

} // namespace pelmora::qml
