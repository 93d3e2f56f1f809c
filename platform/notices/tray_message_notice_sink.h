#pragma once

#include "platform/notices/notice_sink.h"

#include <QPointer>

namespace pelmora {

class TrayIcon;

/// Notices as messages from the program's tray icon. On Windows 10 and
/// later the system shows them as its own notifications, under the
/// application user model id this sink gives the process; elsewhere they
/// are the icon's balloons. The id is not passed on: a newer message takes
/// the place of the previous one anyway.
///
/// Ready once the icon can show messages (it is in the notification area);
/// a notice before that asks again.
class TrayMessageNoticeSink final : public NoticeSink {
public:
    /// `appUserModelId` names the program to Windows' notification centre;
    /// unused elsewhere.
    TrayMessageNoticeSink(TrayIcon& icon, QString appUserModelId);

    bool prepare() override;
    void show(const NoticeContent& notice) override;

private:
    QPointer<TrayIcon> m_icon;
    QString m_appUserModelId;
    bool m_ready = false;
    bool m_idSet = false;
};

} // namespace pelmora
