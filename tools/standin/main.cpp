// pelmora-standin: the service stand-in for development and tests. See
// README.md beside this file for its options and its control channel.

#include "tools/standin/endpoint_text.h"
#include "tools/standin/standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QUrl>
#include <cstdio>

using namespace pelmora::standin;

namespace {

// Bad options end the process with status 2, which keeps them apart from a failed start (status
// 1).
[[noreturn]] void usageError(const QString& message) {
    std::fprintf(stderr, "pelmora-standin: %s\n", qPrintable(message));
    std::exit(2);
}

// `defaultPort` is handed to parseEndpoint for texts that name no port. Only --upstream passes one
// (53); every other option passes none.
SocketEndpoint endpointOption(const QString& option, const QString& text,
                              std::optional<quint16> defaultPort) {
    QString error;
    std::optional<SocketEndpoint> endpoint = parseEndpoint(text, defaultPort, &error);
    if (!endpoint)
        usageError(QStringLiteral("--%1: %2").arg(option, error));
    return *endpoint;
}

// A host name does not parse as a QHostAddress, so only literal IPv4 or IPv6 addresses get through
// here.
QHostAddress addressOption(const QString& option, const QString& text) {
    const QHostAddress address(text);
    if (address.isNull())
        usageError(QStringLiteral("--%1: \"%2\" is not an IP address").arg(option, text));
    return address;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in for the Pelmora DNS service on loopback: DNS-over-HTTPS for its own zone, "
        "a control channel for tests, and an optional plain-DNS listener. Prints one JSON line "
        "with the bound ports once it listens."));
    parser.addHelpOption();
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral("HTTPS address:port, repeatable ([::1]:PORT for IPv6; port 0 picks one, "
                       "shared by later addresses). Default 127.0.0.1:0."),
        QStringLiteral("addr:port"));
    const QCommandLineOption cert(QStringLiteral("cert"),
                                  QStringLiteral("Server certificate (PEM, chain allowed)."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("Private key of the certificate (PEM)."),
                                 QStringLiteral("file"));
    const QCommandLineOption resolverHost(
        QStringLiteral("resolver-host"),
        QStringLiteral("Host name of the resolver; it and every name below it are answered. "
                       "Default resolver.pelmora.test."),
        QStringLiteral("name"), QStringLiteral("resolver.pelmora.test"));
    const QCommandLineOption resolverIpv4(
        QStringLiteral("resolver-ipv4"),
        QStringLiteral("A record of the resolver's names. Default 127.0.0.1."),
        QStringLiteral("addr"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption resolverIpv6(
        QStringLiteral("resolver-ipv6"),
        QStringLiteral("AAAA record of the resolver's names. Default ::1."), QStringLiteral("addr"),
        QStringLiteral("::1"));
    const QCommandLineOption control(
        QStringLiteral("control"),
        QStringLiteral("Control channel address:port (plain HTTP). Default 127.0.0.1:0."),
        QStringLiteral("addr:port"), QStringLiteral("127.0.0.1:0"));
    const QCommandLineOption dns(QStringLiteral("dns"),
                                 QStringLiteral("Also serve plain DNS (UDP and TCP) here."),
                                 QStringLiteral("addr:port"));
    const QCommandLineOption upstream(
        QStringLiteral("upstream"),
        QStringLiteral("Plain-DNS resolver (UDP) asked for names outside the zone, instead of "
                       "answering NXDOMAIN. Port 53 unless given."),
        QStringLiteral("addr[:port]"));
    const QCommandLineOption dohBase(
        QStringLiteral("doh-base"),
        QStringLiteral("Where the devices' DoH addresses start (https://host[:port]). Default "
                       "https://<resolver host>, with the HTTPS port unless it is 443."),
        QStringLiteral("url"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Log every HTTPS request to stderr."));
    parser.addOptions({listen, cert, key, resolverHost, resolverIpv4, resolverIpv6, control, dns,
                       upstream, dohBase, verbose});
    // process() handles --help and unknown options itself and ends the process on them.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        usageError(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    // The certificate and key are checked here, before anything is built, because the HTTPS side
    // cannot start without them.
    if (!parser.isSet(cert) || !parser.isSet(key))
        usageError(
            QStringLiteral("--cert and --key are required (scripts/make-dev-ca makes them)"));

    StandinConfig config;
    // --listen may repeat, and each value becomes one endpoint in order; without the option the
    // list stays empty.
    for (const QString& text : parser.values(listen))
        config.httpsListen.append(endpointOption(listen.names().first(), text, std::nullopt));
    config.certificatePath = parser.value(cert);
    config.keyPath = parser.value(key);
    config.resolverHost = parser.value(resolverHost);
    // Both resolver options have default values, so these always parse some text.
    config.resolverIpv4 = addressOption(resolverIpv4.names().first(), parser.value(resolverIpv4));
    config.resolverIpv6 = addressOption(resolverIpv6.names().first(), parser.value(resolverIpv6));
    // A valid address of the wrong family, such as ::1 given to --resolver-ipv4, is refused here.
    if (config.resolverIpv4.protocol() != QAbstractSocket::IPv4Protocol ||
        config.resolverIpv6.protocol() != QAbstractSocket::IPv6Protocol)
        usageError(QStringLiteral("--resolver-ipv4 takes an IPv4 and --resolver-ipv6 an IPv6 "
                                  "address"));
    config.control = endpointOption(control.names().first(), parser.value(control), std::nullopt);
    if (parser.isSet(dns))
        config.plainDns = endpointOption(dns.names().first(), parser.value(dns), std::nullopt);
    // Only the upstream endpoint gets a default port, 53, as its help text promises.
    if (parser.isSet(upstream))
        config.upstream = endpointOption(upstream.names().first(), parser.value(upstream), 53);
    if (parser.isSet(dohBase)) {
        // Strict parsing plus these checks keep only https URLs with a host and no query or
        // fragment; a path is still allowed.
        const QUrl base(parser.value(dohBase), QUrl::StrictMode);
        if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty() ||
            base.hasQuery() || base.hasFragment())
            usageError(QStringLiteral("--doh-base: \"%1\" is not an https URL")
                           .arg(parser.value(dohBase)));
        // The text is stored exactly as given, not in the form QUrl would normalise it to.
        config.dohBase = parser.value(dohBase);
    }
    config.verbose = parser.isSet(verbose);

    Standin standin(config);
    QString error;
    if (!standin.start(&error)) {
        std::fprintf(stderr, "pelmora-standin: %s\n", qPrintable(error));
        return 1;
    }
    // The bound ports are written as one compact JSON line and flushed at once, so a parent
    // reading the pipe sees them before the event loop starts.
    const QByteArray line = QJsonDocument(standin.ports()).toJson(QJsonDocument::Compact);
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
    // From here on the process runs until the event loop is told to quit.
    return app.exec();
}
