#pragma once

// What QML sees of the registered-networks screen, declared for the module
// Pelmora.Identity beside identity_qml_types.h.

#include "features/identity/networks_page.h"
#include "features/identity/networks_texts.h"
#include "features/identity/registered_networks.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `RegisteredNetworks`: the page and removals.
struct RegisteredNetworksForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::RegisteredNetworks)
    QML_NAMED_ELEMENT(RegisteredNetworks)
    QML_SINGLETON
public:
    static void provide(RegisteredNetworks* networks);
    static RegisteredNetworks* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `NetworksTexts`: the screen's Persian texts.
struct NetworksTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NetworksTexts)
    QML_NAMED_ELEMENT(NetworksTexts)
    QML_SINGLETON
public:
    static NetworksTexts* create(QQmlEngine*, QJSEngine*);
};

/// `NetworkTone.Good`, …
namespace NetworkToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::NetworkToneQmlNs)
QML_NAMED_ELEMENT(NetworkTone)
} // namespace NetworkToneForeign

struct NetworkRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NetworkRow)
    QML_VALUE_TYPE(networkRow)
    QML_UNCREATABLE("rows come from RegisteredNetworks.page")
};

struct NetworksPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NetworksPage)
    QML_VALUE_TYPE(networksPage)
    QML_UNCREATABLE("pages come from RegisteredNetworks.page")
};

} // namespace pelmora::qml
