#pragma once

// What QML sees of the consoles feature, declared for the module
// Pelmora.Consoles so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/consoles/console_page.h"
#include "features/consoles/console_setup.h"
#include "features/consoles/console_setup_controller.h"
#include "features/consoles/console_watch.h"
#include "features/consoles/consoles_texts.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `ConsoleSetupController`: the shared set-up. Handed over
/// by the composition root (or a test) before any QML imports the module.
struct ConsoleSetupControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleSetupController)
    QML_NAMED_ELEMENT(ConsoleSetupController)
    QML_SINGLETON
public:
    static void provide(ConsoleSetupController* controller);
    static ConsoleSetupController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `ConsoleWatch`: the screen's own state and its checks.
struct ConsoleWatchForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleWatch)
    QML_NAMED_ELEMENT(ConsoleWatch)
    QML_SINGLETON
public:
    static void provide(ConsoleWatch* watch);
    static ConsoleWatch* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `ConsolesTexts`: the screen's Persian texts.
struct ConsolesTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsolesTexts)
    QML_NAMED_ELEMENT(ConsolesTexts)
    QML_SINGLETON
public:
    static ConsolesTexts* create(QQmlEngine*, QJSEngine*);
};

/// `ConsoleTone.Good`, …
namespace ConsoleToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ConsoleToneQmlNs)
QML_NAMED_ELEMENT(ConsoleTone)
} // namespace ConsoleToneForeign

/// `ConsoleNetwork.Registered`, …
namespace ConsoleNetworkForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ConsoleNetworkQmlNs)
QML_NAMED_ELEMENT(ConsoleNetwork)
} // namespace ConsoleNetworkForeign

struct ConsoleSetupForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleSetup)
    QML_VALUE_TYPE(consoleSetup)
    QML_UNCREATABLE("set-ups come from ConsoleSetupController.setup")
};

struct ConsoleDeviceForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleDevice)
    QML_VALUE_TYPE(consoleDevice)
    QML_UNCREATABLE("devices come from a ConsoleSetup")
};

struct ConsoleNoticeForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleNotice)
    QML_VALUE_TYPE(consoleNotice)
    QML_UNCREATABLE("notices come from a ConsoleSetup")
};

struct ConsoleSetupPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleSetupPage)
    QML_VALUE_TYPE(consoleSetupPage)
    QML_UNCREATABLE("pages come from ConsoleWatch.page")
};

struct ConsoleChipForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleChip)
    QML_VALUE_TYPE(consoleChip)
    QML_UNCREATABLE("chips come from a ConsoleSetupPage")
};

struct ConsoleStepForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleStep)
    QML_VALUE_TYPE(consoleStep)
    QML_UNCREATABLE("steps come from a ConsoleSetupPage")
};

struct ConsoleCheckPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleCheckPage)
    QML_VALUE_TYPE(consoleCheckPage)
    QML_UNCREATABLE("check pages come from ConsoleWatch.check")
};

struct ConsoleFigureForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleFigure)
    QML_VALUE_TYPE(consoleFigure)
    QML_UNCREATABLE("figures come from a ConsoleCheckPage")
};

struct ConsoleEvidenceRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConsoleEvidenceRow)
    QML_VALUE_TYPE(consoleEvidenceRow)
    QML_UNCREATABLE("evidence comes from a ConsoleCheckPage")
};

} // namespace pelmora::qml
