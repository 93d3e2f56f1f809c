/*
 * Backs the devices screen with a DeviceRepository that answers from fields set by goTo, so the
 * real DevicesController, built over it with a clipboard and the scripted session, draws a chosen
 * scripted state. goTo checks the place, then fills the roster JSON and the failing flag that
 * list() reads. After the screen is drawn, finish opens the rename or revoke dialog through its
 * QML item. Every repository call other than list throws an offline ApiException, so reading the
 * roster is the only thing that works.
 */
#include "tools/screenshot/scripted_devices.h"

#include "core/network/api_exception.h"
#include "features/devices/device_repository.h"
#include "features/devices/qml/devices_qml_types.h"

#include <QDateTime>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickWindow>

namespace pelmora::screenshot {

namespace {
// Gives the moment `minutes` before now in UTC as ISO text; the router's 45 days is 64,800
// minutes, which is 3,888,000 seconds back.
QString minutesAgo(qint64 minutes) {
    return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODate);
}

// Builds one roster entry. The token fields are added only when withToken is set, so the entry
// without a token carries has_token false and has no prefix or query URL.
QJsonObject device(qint64 id, const QString& label, const char* platform, const QString& model,
                   qint64 seenMinutesAgo, bool withToken) {
    QJsonObject entry{{QStringLiteral("id"), id},
                      {QStringLiteral("label"), label},
                      {QStringLiteral("platform"), QString::fromUtf8(platform)},
                      {QStringLiteral("model"), model},
                      {QStringLiteral("has_token"), withToken},
                      {QStringLiteral("last_seen_at"), minutesAgo(seenMinutesAgo)}};
    if (withToken) {
        // token_prefix is the first six characters of this made-up token and doh_url ends with the
        // whole token, so the two fields agree for each id.
        const QString token = QStringLiteral("k%1f9e2a7c41d08b3e6").arg(id);
        entry.insert(QStringLiteral("token_prefix"), token.left(6));
        entry.insert(QStringLiteral("doh_url"),
                     QStringLiteral("https://dns.pelmora.test/dns-query/") + token);
    }
    return entry;
}
} // namespace

class ScriptedDevices::Answers final : public DeviceRepository {
public:
    // Every operation the pictures never reach calls this. Methods that contain no co_return are
    // plain functions, so their throw leaves at the call itself rather than being held in a task.
    [[noreturn]] static void unused() { throw ApiException(ApiException::Kind::offline); }

    QCoro::Task<Device> registerDevice(QString, DeviceIdentity) override { unused(); }
    QCoro::Task<DeviceRoster> list() override {
        // The failed place still fills reply, but this fetch throws before reading it.
        if (failing)
            unused();
        co_return DeviceRoster::fromJson(reply);
    }
    QCoro::Task<Device> rotate(qint64) override { unused(); }
    QCoro::Task<Device> rename(qint64, QString) override { unused(); }
    QCoro::Task<void> revoke(qint64) override { unused(); }

    QJsonObject reply;
    bool failing = false;
};

const QStringList& ScriptedDevices::places() {
    static const QStringList names{QStringLiteral("list"),   QStringLiteral("limit"),
                                   QStringLiteral("paused"), QStringLiteral("empty"),
                                   QStringLiteral("rename"), QStringLiteral("revoke"),
                                   QStringLiteral("failed")};
    return names;
}

ScriptedDevices::ScriptedDevices()
    : m_answers(std::make_unique<Answers>())
    , m_devices(*m_answers, m_clipboard, m_signedIn.session) {}

ScriptedDevices::~ScriptedDevices() = default;

void ScriptedDevices::provide() {
    qml::DevicesControllerForeign::provide(&m_devices);
}

// An unknown place returns false before any state changes. Each call rebuilds the whole reply, so
// places can be switched in any order.
bool ScriptedDevices::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    m_place = place;
    Answers& answers = *m_answers;
    answers.failing = place == QLatin1String("failed");
    QJsonArray items;
    if (place != QLatin1String("empty")) {
        items.append(device(11, QStringLiteral("لپ‌تاپ کار"), "windows",
                            QStringLiteral("ThinkPad X1"), 1, true));
        items.append(device(12, QStringLiteral("گوشی سارا"), "android",
                            QStringLiteral("Galaxy A54"), 3 * 60, true));
        // Empty label and model, last seen 45 days ago and no token: this is the entry shown
        // without an address.
        items.append(device(13, QString(), "router", QString(), 45 * 24 * 60, false));
    }
    // For limit, max_devices is 3 and used is the three items, so the allowance is full. Other
    // places allow 5, and the empty place reports used 0.
    const bool limit = place == QLatin1String("limit");
    answers.reply =
        QJsonObject{{QStringLiteral("items"), items},
                    {QStringLiteral("max_devices"), limit ? 3 : 5},
                    {QStringLiteral("used"), items.size()},
                    {QStringLiteral("issuing_available"), place != QLatin1String("paused")}};
    return true;
}

// Only rename and revoke need work here. Every other place is already complete once drawn, so
// finish returns true for them.
bool ScriptedDevices::finish(QQmlEngine& engine, QQuickWindow& window) const {
    const bool rename = m_place == QLatin1String("rename");
    if (!rename && m_place != QLatin1String("revoke"))
        return true;
    QQuickItem* shown = findDrawn(window.contentItem(), QStringLiteral("devicesScreen"));
    if (!shown)
        return false;
    QJSValue screen = engine.toScriptValue(shown);
    QJSValue dialog =
        screen.property(rename ? QStringLiteral("renameDialog") : QStringLiteral("revokeDialog"));
    // For rename, ask receives device 11 and the same label goTo gives that device, so the dialog
    // matches the first row. Revoke's ask takes no arguments. If the call returns a JavaScript
    // error, finish returns false.
    const QJSValue asked =
        rename ? dialog.property(QStringLiteral("ask"))
                     .callWithInstance(
                         dialog, {QJSValue(11), QJSValue(QStringLiteral("لپ‌تاپ کار"))})
               : dialog.property(QStringLiteral("ask")).callWithInstance(dialog);
    return !asked.isError();
}

} // namespace pelmora::screenshot
