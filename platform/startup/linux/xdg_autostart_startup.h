#pragma once

#include "platform/startup/windows_startup.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace pelmora {

/// Starts the program at sign-in through an XDG autostart entry,
/// `pelmora-dns.desktop` in the user's autostart folder; its Exec line runs
/// this executable with `minimisedArgument`. The entry is replaced
/// atomically, so a crash mid-write never leaves half an entry. A missing
/// entry reads as off without a log.
class XdgAutostartStartup final : public WindowsStartup {
public:
    /// `autostartDir` is the folder of autostart entries (a temporary one in
    /// tests); `executablePath` is the program the entry must start.
    explicit XdgAutostartStartup(QString autostartDir = defaultAutostartDir(),
                                 QString executablePath = QCoreApplication::applicationFilePath());

    /// `$XDG_CONFIG_HOME/autostart`, with the configuration home defaulting
    /// to `~/.config`.
    static QString defaultAutostartDir();

    /// The entry's file.
    QString entryPath() const;

    bool isEnabled() const override;
    QCoro::Task<bool> setEnabled(bool enable) override;

    /// The Exec value that runs `executablePath` with `minimisedArgument`,
    /// quoted and escaped by the desktop-entry rules.
    static QString execValue(const QString& executablePath);
    /// The arguments an Exec value stands for (the inverse of the quoting
    /// and escaping that execValue applies).
    static QStringList execArguments(const QString& value);

private:
    bool write(bool enable);

    QString m_dir;
    QString m_executablePath;
};

} // namespace pelmora
