#pragma once

// What QML sees of the devices screen, declared for the module
// Pelmora.Devices so that qmllint and the QML compiler know every type. The
// C++ classes themselves stay free of QML registration.

#include "features/devices/device_page.h"
#include "features/devices/device_screen_texts.h"
#include "features/devices/devices_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `DevicesController`: the roster and its changes.
struct DevicesControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::DevicesController)
    QML_NAMED_ELEMENT(DevicesController)
    QML_SINGLETON
public:
    static void provide(DevicesController* controller);
    static DevicesController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `DeviceScreenTexts`: the devices screen's Persian texts.
struct DeviceScreenTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::DeviceScreenTexts)
    QML_NAMED_ELEMENT(DeviceScreenTexts)
    QML_SINGLETON
public:
    static DeviceScreenTexts* create(QQmlEngine*, QJSEngine*);
};

struct DeviceCardForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::DeviceCard)
    QML_VALUE_TYPE(deviceCard)
    QML_UNCREATABLE("cards come from DevicesController.page")
};

struct DeviceListForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::DeviceList)
    QML_VALUE_TYPE(deviceList)
    QML_UNCREATABLE("lists come from DevicesController.page")
};

} // namespace pelmora::qml
