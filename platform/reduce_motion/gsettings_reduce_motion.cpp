/*
 * Reads the GNOME enable-animations key by running gsettings synchronously and parsing what it
 * prints; only a clear false means reduced motion.
 */
#include "platform/reduce_motion/gsettings_reduce_motion.h"

#include <QProcess>
#include <QStandardPaths>

namespace pelmora {

std::optional<bool> parseGsettingsBoolean(QByteArrayView output) {
    // Trimming drops the line break after the value, so "false\n" matches.
    const QByteArrayView value = output.trimmed();
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

GsettingsReduceMotion::GsettingsReduceMotion(QString program)
    : m_program(std::move(program)) {}

bool GsettingsReduceMotion::reduceMotion() const {
    const QString executable = QStandardPaths::findExecutable(m_program);
    if (executable.isEmpty())
        return false;
    QProcess gsettings;
    gsettings.setProcessChannelMode(QProcess::SeparateChannels);
    gsettings.start(executable,
                    {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                     QStringLiteral("enable-animations")});
    constexpr int kWaitMs = 2000;
    // On timeout the process is killed and waited for again, so the QProcess is not destroyed
    // while it still runs.
    if (!gsettings.waitForFinished(kWaitMs)) {
        gsettings.kill();
        gsettings.waitForFinished(kWaitMs);
        return false;
    }
    if (gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0)
        return false;
    const std::optional<bool> animations = parseGsettingsBoolean(gsettings.readAllStandardOutput());
    // An unparsable output is nullopt, which compares unequal to false, so it counts as animations
    // on.
    return animations == false;
}

} // namespace pelmora
