/*
 * Keeps a per-engine choice of Motion singleton and the stillness state. create() hands QML the
 * object given through provide(), or builds one parented to the engine. Every change to the system
 * setting or the override goes through apply(). Each curve getter builds a fresh list on every
 * call.
 */
#include "ui/kit/motion/motion.h"

#include <QPointer>
#include <QQmlEngine>

namespace pelmora {
namespace {

QVariantList bezier(std::initializer_list<double> points) {
    QVariantList list;
    for (double p : points)
        list << p;
    return list;
}

/// The motion singleton each engine was given.
QHash<const QQmlEngine*, QPointer<Motion>>& provided() {
    // Keyed by engine address; the QPointer turns null if the given Motion is destroyed, so
    // create() then builds its own instead of returning a dangling pointer.
    static QHash<const QQmlEngine*, QPointer<Motion>> map;
    return map;
}

} // namespace

Motion::Motion(QObject* parent)
    : QObject(parent) {
    const QByteArray forced = qgetenv("PELMORA_REDUCE_MOTION");
    if (forced == "1")
        m_override = true;
    else if (forced == "0")
        m_override = false;
}

void Motion::provide(QQmlEngine& engine, Motion& motion) {
    provided().insert(&engine, &motion);
    // Dropping the entry when the engine dies keeps a later engine at the same address from
    // picking up this Motion.
    QObject::connect(&engine, &QObject::destroyed, [key = &engine] { provided().remove(key); });
}

Motion* Motion::create(QQmlEngine* qmlEngine, QJSEngine*) {
    if (const QPointer<Motion> given = provided().value(qmlEngine)) {
        // Keeps the QML engine from deleting an object that the caller supplied and still owns.
        QJSEngine::setObjectOwnership(given, QJSEngine::CppOwnership);
        return given;
    }
    return new Motion(qmlEngine);
}

bool Motion::isStill() const {
    return m_override.value_or(m_systemStill);
}

void Motion::setSystemStillness(bool still) {
    apply(still, m_override);
}

void Motion::overrideStillness(const QVariant& still) {
    // An undefined or null value from QML clears the override and hands the decision back to the
    // system setting.
    setOverride(still.isValid() && !still.isNull() ? std::optional<bool>(still.toBool())
                                                   : std::nullopt);
}

void Motion::setOverride(std::optional<bool> still) {
    apply(m_systemStill, still);
}

void Motion::apply(bool systemStill, std::optional<bool> override) {
    // The effective value is read before both inputs are stored, so a change that leaves it the
    // same emits nothing: for example, the system flipping while an override decides.
    const bool before = isStill();
    m_systemStill = systemStill;
    m_override = override;
    if (isStill() != before)
        Q_EMIT stillChanged();
}

QVariantList Motion::easeOut() {
    return bezier({0.0, 0.0, 0.58, 1.0, 1.0, 1.0});
}

QVariantList Motion::easeOutCubic() {
    return bezier({0.215, 0.61, 0.355, 1.0, 1.0, 1.0});
}

QVariantList Motion::easeOutQuart() {
    return bezier({0.165, 0.84, 0.44, 1.0, 1.0, 1.0});
}

QVariantList Motion::overshootRelease() {
    return bezier({0.34, 1.24, 0.64, 1.0, 1.0, 1.0});
}

QVariantList Motion::emphasized() {
    // Two segments joined at (0.166666, 0.4).
    return bezier({0.05, 0.0, 0.133333, 0.06, 0.166666, 0.4, 0.208333, 0.82, 0.25, 1.0, 1.0, 1.0});
}

} // namespace pelmora
