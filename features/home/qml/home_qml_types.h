#pragma once

// What QML sees of the home feature, declared for the module Pelmora.Home
// so that qmllint and the QML compiler know every type. The C++ classes
// themselves stay free of QML registration.

#include "features/home/activation_holder.h"
#include "features/home/checklist_step.h"
#include "features/home/home_texts.h"
#include "features/home/identity_strip.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `ActivationHolder`: the account's activation and the
/// checklist's steps.
struct ActivationHolderForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ActivationHolder)
    QML_NAMED_ELEMENT(ActivationHolder)
    QML_SINGLETON
public:
    static void provide(ActivationHolder* holder);
    static ActivationHolder* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `HomeTexts`: the home screen's Persian texts.
struct HomeTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::HomeTexts)
    QML_NAMED_ELEMENT(HomeTexts)
    QML_SINGLETON
public:
    static HomeTexts* create(QQmlEngine*, QJSEngine*);
};

/// One step of the checklist, read through `ActivationHolder.steps`.
struct ChecklistStepForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ChecklistStep)
    QML_VALUE_TYPE(checklistStep)
    QML_UNCREATABLE("steps come from ActivationHolder.steps")
};

/// What the identity strip says, read through `HomeFormat.identityStrip`.
struct IdentityStripForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::IdentityStrip)
    QML_VALUE_TYPE(identityStrip)
    QML_UNCREATABLE("strips come from HomeFormat.identityStrip")
};

} // namespace pelmora::qml
