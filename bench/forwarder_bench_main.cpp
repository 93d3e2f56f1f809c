// pelmora-forwarder-bench: runs one DnsForwarder until SIGTERM or SIGINT so
// that a load generator can query it, then reports what it did.
//
// Standard output carries exactly two lines:
//   ready ADDRESS:PORT ipv6=yes|no warm-up=ok|failed
//     once the listeners are bound and the warm-up query came back (or gave up)
//   {"answered":N,"failed":N,"vm_hwm_kib":N,"vm_rss_kib":N}
//     after the signal, before the listeners close
// A bind failure is reported on standard error and ends the program with
// status 1; otherwise the status is 0.

#include "core/async/detach.h"
#include "core/dns/dns_forwarder.h"
#include "platform/name_lookup/system_name_lookup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// Set only by requestStop. Being volatile sig_atomic_t keeps the write from the handler well
// defined, and the stop watch polls it from the event loop.
volatile std::sig_atomic_t g_stopRequested = 0;

// Only raises the flag, because a signal handler may not call into Qt. The report and the shutdown
// run later, on the event loop.
extern "C" void requestStop(int) {
    g_stopRequested = 1;
}

/// The value in KiB of one "Name:   N kB" line of /proc/self/status; -1 when
/// the line is missing.
qint64 statusKib(const QByteArray& status, const QByteArray& name) {
    // Takes the first line that starts with the name followed by a colon. An empty status, as when
    // the file did not open, has no such line and gives -1.
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        // For "VmRSS:   1234 kB" the text after the colon simplifies to "1234 kB", and its first
        // word parses to 1234. A first word that is not a number gives -1 without looking at later
        // lines.
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

void printLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // Flushing after each line lets a reader on a pipe see the ready line at once, not when the
    // buffer fills.
    std::fflush(stdout);
}

QCoro::Task<void> run(pelmora::DnsForwarder& forwarder, quint16 port) {
    if (!co_await forwarder.start()) {
        std::fprintf(stderr, "pelmora-forwarder-bench: %s\n",
                     qUtf8Printable(forwarder.bindError().value_or(QStringLiteral("bind failed"))));
        // app.exec() returns this status, so main ends with 1.
        QCoreApplication::exit(1);
        co_return;
    }
    // The port printed is the one asked for on the command line. A missing bound address prints as
    // an empty host.
    const QString address = forwarder.boundAddress().value_or(QString());
    const bool warm = co_await forwarder.warmUp();
    // The ready line goes out even when the warm-up failed, so a load generator is never held back
    // by it.
    printLine(QStringLiteral("ready %1:%2 ipv6=%3 warm-up=%4")
                  .arg(address)
                  .arg(port)
                  .arg(forwarder.hasIPv6() ? QStringLiteral("yes") : QStringLiteral("no"))
                  .arg(warm ? QStringLiteral("ok") : QStringLiteral("failed"))
                  .toUtf8());
    if (!warm && forwarder.lastError())
        std::fprintf(stderr, "pelmora-forwarder-bench: warm-up: %s\n",
                     qUtf8Printable(*forwarder.lastError()));
}

void report(const pelmora::DnsForwarder& forwarder) {
    QFile file(QStringLiteral("/proc/self/status"));
    QByteArray status;
    // If the status file cannot be read, both memory fields come out as -1.
    if (file.open(QIODevice::ReadOnly))
        status = file.readAll();
    QJsonObject out;
    out[QStringLiteral("answered")] = forwarder.answered();
    out[QStringLiteral("failed")] = forwarder.failed();
    out[QStringLiteral("vm_hwm_kib")] = statusKib(status, QByteArrayLiteral("VmHWM"));
    out[QStringLiteral("vm_rss_kib")] = statusKib(status, QByteArrayLiteral("VmRSS"));
    printLine(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-forwarder-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs the DNS forwarder until SIGTERM/SIGINT, then prints its counters "
                       "and memory use as one JSON line."));
    parser.addHelpOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QStringLiteral("IPv4 address to listen on."),
                                          QStringLiteral("addr"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("UDP and TCP port to listen on."),
                                        QStringLiteral("n"), QStringLiteral("53"));
    const QCommandLineOption urlOption(QStringLiteral("doh-url"),
                                       QStringLiteral("DNS-over-HTTPS address of the resolver."),
                                       QStringLiteral("url"));
    const QCommandLineOption bootstrapOption(
        QStringLiteral("bootstrap"),
        QStringLiteral("Address of the resolver host (its name comes from the URL)."),
        QStringLiteral("addr"));
    const QCommandLineOption caOption(QStringLiteral("ca"),
                                      QStringLiteral("PEM certificate to trust in addition."),
                                      QStringLiteral("pem"));
    const QCommandLineOption noIpv6Option(QStringLiteral("no-ipv6"),
                                          QStringLiteral("Do not also listen on ::1."));
    parser.addOptions(
        {listenOption, portOption, urlOption, bootstrapOption, caOption, noIpv6Option});
    parser.process(app);

    // StrictMode makes a malformed address invalid. Argument errors return 2 before the event loop
    // starts.
    const QUrl url(parser.value(urlOption), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
        std::fprintf(stderr, "pelmora-forwarder-bench: --doh-url needs an https:// address\n");
        return 2;
    }
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // toUInt fails for text such as "abc". 0 and values above 65535, such as 70000, are no port,
    // so all three cases are refused.
    if (!portOk || port == 0 || port > 65535) {
        std::fprintf(stderr, "pelmora-forwarder-bench: --port needs a number from 1 to 65535\n");
        return 2;
    }

    pelmora::DnsForwarder::Config config;
    config.resolverUrl = url;
    config.candidates = {parser.value(listenOption)};
    config.port = quint16(port);
    config.listenIPv6 = !parser.isSet(noIpv6Option);
    if (parser.isSet(bootstrapOption)) {
        const QHostAddress bootstrap(parser.value(bootstrapOption));
        if (bootstrap.isNull()) {
            std::fprintf(stderr, "pelmora-forwarder-bench: --bootstrap needs an IP address\n");
            return 2;
        }
        // Pairs the address with the URL's host, so the resolver is reached at that address under
        // its own name.
        config.bootstrap = {pelmora::BootstrapAddress{bootstrap, url.host()}};
    }
    if (parser.isSet(caOption))
        config.extraCaPath = parser.value(caOption);

    pelmora::SystemNameLookup nameLookup;
    pelmora::DnsForwarder forwarder(std::move(config), nameLookup);

    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    // Polling every 100 ms means shutdown follows the signal by up to that long.
    QTimer stopWatch;
    stopWatch.setInterval(100);
    QObject::connect(&stopWatch, &QTimer::timeout, &app, [&] {
        if (!g_stopRequested)
            return;
        // The timer is stopped first so a later timeout cannot report twice. The report comes
        // before forwarder.stop() so its counters describe the running forwarder.
        stopWatch.stop();
        report(forwarder);
        forwarder.stop();
        QCoreApplication::exit(0);
    });
    stopWatch.start();

    // The task starts at once, before exec, and resumes in the event loop. An exception escaping
    // it goes to UncaughtErrors.
    pelmora::detach(run(forwarder, quint16(port)));
    return app.exec();
}
