/*
 * Reads and writes the current user's Run value through QSettings in native format, opening the
 * key afresh on every call so no state is kept between calls. isEnabled compares the stored
 * command with this executable through StartupEntry::namesExecutable. setEnabled finishes
 * synchronously and only wraps write's result in a coroutine. Every QSettings failure becomes a
 * short text and is logged through StartupEntry.
 */
#include "platform/startup/windows/run_key_startup.h"

#include <QSettings>
#include <QVariant>

namespace pelmora {

namespace {

QString runKeyPath() {
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
}

QString statusText(QSettings::Status status) {
    switch (status) {
    case QSettings::AccessError:
        return QStringLiteral("access denied");
    case QSettings::FormatError:
        return QStringLiteral("the key could not be read");
    case QSettings::NoError:
        // NoError leaves the switch and reaches the shared return, so each status gives some text.
        break;
    }
    return QStringLiteral("no error");
}

} // namespace

RunKeyStartup::RunKeyStartup(QString executablePath)
    : m_executablePath(std::move(executablePath)) {}

bool RunKeyStartup::isEnabled() const {
    QSettings key(runKeyPath(), QSettings::NativeFormat);
    const QVariant data = key.value(QString(StartupEntry::runValueName));
    if (key.status() != QSettings::NoError) {
        StartupEntry::logReadFailure(statusText(key.status()));
        return false;
    }
    // A missing value gives an invalid QVariant and reads as off. So does a value naming another
    // copy's path.
    return data.isValid() && StartupEntry::namesExecutable(data.toString(), m_executablePath);
}

QCoro::Task<bool> RunKeyStartup::setEnabled(bool enable) {
    co_return write(enable);
}

bool RunKeyStartup::write(bool enable) {
    QSettings key(runKeyPath(), QSettings::NativeFormat);
    const QString name(StartupEntry::runValueName);
    // Removal happens only when the value is present, so switching off an entry that is already
    // off still succeeds.
    if (enable)
        key.setValue(name, StartupEntry::runValueData(m_executablePath));
    else if (key.contains(name))
        key.remove(name);
    // sync flushes the change so that status() reports how the write itself went.
    key.sync();
    if (key.status() != QSettings::NoError) {
        StartupEntry::logWriteFailure(statusText(key.status()));
        return false;
    }
    return true;
}

} // namespace pelmora
