#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {
namespace IntroSceneNs {
Q_NAMESPACE
/// The animated picture above a slide's text.
enum class IntroScene {
    reach,   ///< rings spreading from a bolt: DNS, not a tunnel
    free,    ///< the free tier beside the optional subscription
    control, ///< services switched on and off one by one
    oneTap,  ///< the power button
};
Q_ENUM_NS(IntroScene)
} // namespace IntroSceneNs
using IntroSceneNs::IntroScene;

/// The scenes as QML reads them, under upper-case names with the same values
/// (checked below).
namespace IntroSceneQmlNs {
Q_NAMESPACE
enum class Scene {
    Reach = int(IntroScene::reach),
    Free = int(IntroScene::free),
    Control = int(IntroScene::control),
    OneTap = int(IntroScene::oneTap),
};
Q_ENUM_NS(Scene)
} // namespace IntroSceneQmlNs
static_assert(int(IntroSceneQmlNs::Scene::OneTap) == int(IntroScene::oneTap) &&
                  int(IntroScene::oneTap) == 3,
              "every scene has its QML twin");

/// One page of the introduction: its picture, title and body. Immutable.
class IntroSlide {
    Q_GADGET
    Q_PROPERTY(pelmora::IntroSceneQmlNs::Scene scene READ qmlScene CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString body READ body CONSTANT FINAL)
public:
    /// The `reach` scene with no text; QML's value types need it.
    IntroSlide() = default;
    IntroSlide(IntroScene scene, QString title, QString body);

    /// The four slides, in the order they are shown.
    static const QList<IntroSlide>& all();

    IntroScene scene() const { return m_scene; }
    QString title() const { return m_title; }
    QString body() const { return m_body; }

    IntroSceneQmlNs::Scene qmlScene() const { return IntroSceneQmlNs::Scene(int(m_scene)); }

    friend bool operator==(const IntroSlide&, const IntroSlide&) = default;

private:
    IntroScene m_scene = IntroScene::reach;
    QString m_title;
    QString m_body;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::IntroSlide)
