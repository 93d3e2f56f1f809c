/*
 * Shows notices as messages of the tray icon; readiness needs the icon to be available and, on
 * Windows, tries to set the process's application user model id first.
 */
#include "platform/notices/tray_message_notice_sink.h"

#include "platform/tray/tray_icon.h"

#include <QLoggingCategory>

#ifdef Q_OS_WIN
#include <shobjidl.h>
#include <windows.h>
#endif

Q_LOGGING_CATEGORY(lcTrayNotices, "pelmora.notices.tray")

namespace pelmora {

TrayMessageNoticeSink::TrayMessageNoticeSink(TrayIcon& icon, QString appUserModelId)
    : m_icon(&icon)
    , m_appUserModelId(std::move(appUserModelId)) {}

bool TrayMessageNoticeSink::prepare() {
    if (m_ready)
        return true;
#ifdef Q_OS_WIN
    // Set once; after a failure each prepare tries again, but readiness does not depend on it.
    if (!m_idSet) {
        // The notification centre groups and labels the messages by this id.
        const std::wstring id = m_appUserModelId.toStdWString();
        m_idSet = SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(id.c_str()));
        if (!m_idSet)
            qCWarning(lcTrayNotices, "notifications: could not set the application id");
    }
#else
    m_idSet = true;
#endif
    m_ready = m_icon && m_icon->isAvailable();
    return m_ready;
}

void TrayMessageNoticeSink::show(const NoticeContent& notice) {
    if (!prepare())
        return;
    if (!m_icon->showMessage(notice.title, notice.body)) {
        qCWarning(lcTrayNotices, "notifications: could not post %lld: the icon cannot show it",
                  static_cast<long long>(notice.id));
        // A message the icon refused makes the next notice check the icon's availability again.
        m_ready = false;
    }
}

} // namespace pelmora
