#pragma once

#include "features/home/activation.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

/// One line of the set-up checklist. Immutable.
class ChecklistStep {
    Q_GADGET
    Q_PROPERTY(bool done MEMBER done CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool last MEMBER last CONSTANT)
    Q_PROPERTY(bool optional MEMBER optional CONSTANT)
    Q_PROPERTY(bool opensServices MEMBER opensServices CONSTANT)
public:
    bool done = false;
    QString title;
    QString text;
    bool last = false;          ///< no space below it
    bool optional = false;      ///< an open suggestion, not a pending requirement
    bool opensServices = false; ///< a tap goes to the services tab

    friend bool operator==(const ChecklistStep&, const ChecklistStep&) = default;
};

/// The checklist for `activation`: the device's identity, the first answer,
/// and for a paid account the optional step into the services.
QList<ChecklistStep> checklistSteps(const Activation& activation);

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ChecklistStep)
