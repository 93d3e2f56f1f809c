#pragma once

#include "platform/startup/windows_startup.h"

#include <QCoreApplication>
#include <QString>

namespace pelmora {

/// Starts the program at sign-in through the `PelmoraDNS` value of the
/// current user's Run key (HKEY_CURRENT_USER, created when missing), a
/// REG_SZ holding StartupEntry::runValueData.
class RunKeyStartup final : public WindowsStartup {
public:
    explicit RunKeyStartup(QString executablePath = QCoreApplication::applicationFilePath());

    bool isEnabled() const override;
    QCoro::Task<bool> setEnabled(bool enable) override;

private:
    bool write(bool enable);

    QString m_executablePath;
};

} // namespace pelmora
