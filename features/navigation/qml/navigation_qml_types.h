#pragma once

// What QML sees of navigation, declared for the module Pelmora.Navigation.
// The C++ classes stay free of QML registration.

#include "features/navigation/navigation_texts.h"
#include "features/navigation/router.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `Router`, handed over by the composition root (or a test)
/// before any QML imports the module.
struct RouterForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::Router)
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
public:
    static void provide(Router* router);
    static Router* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `NavigationTexts`.
struct NavigationTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NavigationTexts)
    QML_NAMED_ELEMENT(NavigationTexts)
    QML_SINGLETON
public:
    static NavigationTexts* create(QQmlEngine*, QJSEngine*) { return new NavigationTexts; }
};

} // namespace pelmora::qml
