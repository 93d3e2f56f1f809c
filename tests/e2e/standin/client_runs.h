#pragma once

// Running the command-line clients (kdig, curl) that the stand-in tests drive
// it with, and reading what they print.

#include "tests/support/standin_process.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace pelmora::test {

/// The outcome of one client run: exit code (-1 when it crashed or hung),
/// standard output and error together, and how long it took.
struct ClientRun {
    int exitCode = -1;
    QString output;
    qint64 elapsedMs = 0;
};

inline ClientRun runClient(const QString& program, const QStringList& arguments,
                           int timeoutMs = 20000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    ClientRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    run.elapsedMs = clock.elapsed();
    return run;
}

/// kdig's arguments for a DoH query to `standin` at `path`, trusting only the
/// development CA and checking the certificate against `tlsHostname` (the
/// resolver host by default). No name is looked up: kdig connects to
/// 127.0.0.1.
inline QStringList kdigDoh(const StandinProcess& standin, const QString& path,
                           const QString& tlsHostname = {}) {
    return {
        QStringLiteral("@127.0.0.1"),
        QStringLiteral("-p"),
        QString::number(standin.httpsPort()),
        QStringLiteral("+https=") + path,
        QStringLiteral("+tls-ca=") + standin.caPath(),
        QStringLiteral("+tls-hostname=") +
            (tlsHostname.isEmpty() ? standin.resolverHost() : tlsHostname),
        QStringLiteral("+timeout=3"),
        QStringLiteral("+retry=0"),
    };
}

/// The DNS status kdig printed ("NOERROR", "NXDOMAIN"), empty without one.
inline QString dnsStatus(const QString& output) {
    static const QRegularExpression re(QStringLiteral("->>HEADER<<-.*status: ([A-Z]+)"));
    return re.match(output).captured(1);
}

/// The addresses of the A and AAAA records in kdig's answer section.
inline QStringList answerAddresses(const QString& output) {
    static const QRegularExpression re(
        QStringLiteral("^\\S+\\s+\\d+\\s+IN\\s+(?:A|AAAA)\\s+(\\S+)$"),
        QRegularExpression::MultilineOption);
    QStringList addresses;
    for (auto it = re.globalMatch(output); it.hasNext();)
        addresses.append(it.next().captured(1));
    return addresses;
}

/// The one entry of a journal list, or an empty object when there are more or none.
inline QJsonObject onlyEntry(const QJsonArray& entries) {
    return entries.size() == 1 ? entries.first().toObject() : QJsonObject();
}

inline QString describe(const QJsonArray& entries) {
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

} // namespace pelmora::test
