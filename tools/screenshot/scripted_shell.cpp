/*
 * Builds the gate and the router for screenshots out of the real controllers. A scripted status
 * repository turns the answer name into a canned JSON reply, and a link opener does nothing beyond
 * asking isOpenable. The constructor wires the router to the gate, the session and two fixed
 * onboarding flags, then starts the gate unless the answer is "waiting". provide must run before
 * the QML root is loaded.
 */
#include "tools/screenshot/scripted_shell.h"

#include "core/auth/session_controller.h"
#include "features/gate/qml/gate_qml_types.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router_feed.h"

#include <QJsonDocument>

namespace pelmora::screenshot {

namespace {
// Unknown names, including "open" and "waiting", fall through to an empty object, so the status is
// built from {}.
QJsonObject replyFor(const QString& answer) {
    // Invalid JSON text gives a null document, and its object() is empty.
    const auto json = [](const char* text) {
        return QJsonDocument::fromJson(QByteArray(text)).object();
    };
    if (answer == QLatin1String("maintenance"))
        return json(R"({"maintenance":true})");
    if (answer == QLatin1String("maintenance-message"))
        return json(
            R"({"maintenance":true,"maintenance_message":"به‌روزرسانی سرورها تا ساعت ۱۸ طول می‌کشد."})");
    if (answer == QLatin1String("blocked"))
        return json(R"({"blocked":true})");
    // Both update answers get the same reply; the constructor tells them apart only by the release
    // channel it passes to the gate.
    if (answer == QLatin1String("update") || answer == QLatin1String("update-store"))
        return json(R"({"force_update":true,"latest_version":"2.1.0",
            "download_url":"https://pelmora.test/download",
            "changelog":"اتصال پایدارتر پس از تغییر شبکه و رفع چند خطا."})");
    return {};
}
} // namespace

class ScriptedShell::Answers final : public AppStatusRepository {
public:
    explicit Answers(QString answer)
        : m_answer(std::move(answer)) {}
    // The task completes at once, with no waiting.
    QCoro::Task<AppStatus> status() override { co_return AppStatus::fromJson(replyFor(m_answer)); }

private:
    QString m_answer;
};

class ScriptedShell::NoLinks final : public UrlOpener {
public:
    bool open(const QUrl& url) override { return isOpenable(url); }
};

const QStringList& ScriptedShell::gateAnswers() {
    static const QStringList answers{
        QStringLiteral("open"),
        QStringLiteral("maintenance"),
        QStringLiteral("maintenance-message"),
        QStringLiteral("blocked"),
        QStringLiteral("update"),
        QStringLiteral("update-store"),
        QStringLiteral("waiting"),
    };
    return answers;
}

// m_answers and m_links are declared before m_gate, so they exist by the time the gate takes
// references to them.
ScriptedShell::ScriptedShell(const QString& gateAnswer, SessionController& session,
                             bool introPending, bool upgradeNoticePending)
    : m_answers(std::make_unique<Answers>(gateAnswer))
    , m_links(std::make_unique<NoLinks>())
    , m_gate(*m_answers, *m_links,
             gateAnswer == QLatin1String("update-store") ? ReleaseChannel::myket
                                                         : ReleaseChannel::direct) {
    // The lambdas capture the flags by value, so the router always sees the values given at
    // construction.
    feedRouter(m_router,
               {.gate = m_gate,
                .session = session,
                .introPending = [introPending] { return introPending; },
                .upgradeNoticePending = [upgradeNoticePending] { return upgradeNoticePending; }});
    // With "waiting" the gate is never started, so no status is ever asked for and the splash
    // stays.
    if (gateAnswer != QLatin1String("waiting"))
        m_gate.start();
}

ScriptedShell::~ScriptedShell() = default;

void ScriptedShell::provide() {
    qml::GateControllerForeign::provide(&m_gate);
    qml::RouterForeign::provide(&m_router);
}

} // namespace pelmora::screenshot
