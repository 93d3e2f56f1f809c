/*
 * Posts notices to the freedesktop notification service over D-Bus: prepare checks, with a
 * blocking call, that the service answers, and show sends Notify asynchronously, keeping the
 * service's id per notice id so a later notice can replace it.
 */
#include "platform/notices/freedesktop_notice_sink.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcFreedesktopNotices, "pelmora.notices.freedesktop")

namespace pelmora {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
/// How long readying may hold the program up when the service hangs.
constexpr int kPrepareTimeoutMs = 2000;
/// The service's default display time.
constexpr int kDefaultExpiry = -1;

} // namespace

FreedesktopNoticeSink::FreedesktopNoticeSink(QString appName, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_appName(std::move(appName))
    , m_bus(std::move(bus)) {}

bool FreedesktopNoticeSink::prepare() {
    if (m_ready)
        return true;
    if (!m_bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, QStringLiteral("GetServerInformation"));
    // Blocks for at most two seconds; a missing or hung service gives an error reply and leaves
    // the sink not ready.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kPrepareTimeoutMs);
    m_ready = reply.type() == QDBusMessage::ReplyMessage;
    if (!m_ready)
        qCInfo(lcFreedesktopNotices, "notifications: no notification service: %s",
               qUtf8Printable(reply.errorMessage()));
    return m_ready;
}

void FreedesktopNoticeSink::show(const NoticeContent& notice) {
    if (!prepare())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Arguments in Notify's order: app name, the id to replace (0 for a notice id never posted,
    // which asks for a new notification), no icon, summary, body, no actions, no hints, default
    // expiry.
    call << m_appName << m_serviceIds.value(notice.id, 0u) << QString() << notice.title
         << notice.body << QStringList() << QVariantMap() << kDefaultExpiry;
    // Sent without waiting; the watcher, owned by this sink, delivers the reply later.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const qint64 id = notice.id;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    qCWarning(lcFreedesktopNotices, "notifications: could not post %lld: %s",
                              static_cast<long long>(id), qUtf8Printable(reply.error().message()));
                    // Makes the next show call GetServerInformation again before posting.
                    m_ready = false;
                    return;
                }
                // A later notice with this id replaces this notification.
                m_serviceIds.insert(id, reply.value());
                Q_EMIT posted(id, reply.value());
            });
}

} // namespace pelmora
