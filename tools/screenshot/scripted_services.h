#pragma once

#include "features/services/filters_controller.h"
#include "features/services/services_controller.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The services and content filters of the pictures: the real controllers
/// over a services API that answers at once from a script, signed in.
/// `limited`: a plan of 3 with 1 used; `spent`: a plan of 2 with both used;
/// `unlimited`: no limit, a node pinned; `free`: the free plan (premium
/// services locked, filters not in the plan); `picker`: as `limited`, with
/// the node picker open; `premium`: as `free`, with the premium notice
/// open; `failed`: the first load failed.
class ScriptedServices {
public:
    static const QStringList& places();

    ScriptedServices();
    ~ScriptedServices();

    /// Hands the controllers to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);
    /// For `picker` and `premium`: opens the sheet on the services screen
    /// shown in `window`; true otherwise, false without the screen.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class Answers;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    ServicesController m_services;
    FiltersController m_filters;
    QString m_place;
};

} // namespace pelmora::screenshot
