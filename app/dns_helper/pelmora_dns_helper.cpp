// pelmora-dns-helper: the privileged half of switching the system's DNS for
// a normal user on Linux. The program runs it through pkexec, which asks
// polkit (action org.pelmora.dns.switch-resolver) and runs it as root with a
// clean environment. It does only this:
//
//   pelmora-dns-helper point-at ADDRESS [--ipv6]   the resolver file names
//                                                  ADDRESS (and ::1)
//   pelmora-dns-helper restore                     the saved file goes back
//
// ADDRESS must be an IPv4 loopback address: whoever may run the helper can
// point the system at a forwarder on this machine, never at another server.
// Both paths are fixed: the resolver file is /etc/resolv.conf and its
// previous state is kept, before any change, in /var/lib/pelmora-dns/
// saved-dns.json (readable by everyone, so the program can see without
// privileges whether something is left to restore). The same switcher as
// the program's own does the work, with its atomic writes and its
// save-before-change rule.
//
// Exit status: 0 switched or restored; 10 nothing was saved; 11 the resolver
// file could not be read; 12 refused for lack of rights; 13 failed (the
// reason on stderr); 2 a bad command line.
#include "app/dns_helper/dns_helper_state.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/linux/dns_helper_exit.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLatin1StringView>
#include <QStringList>
#include <cstdio>
#include <qcorotask.h>
#include <sys/stat.h>

using namespace pelmora;

namespace {

int usage() {
    std::fputs("usage: pelmora-dns-helper point-at IPV4-LOOPBACK [--ipv6] | restore\n", stderr);
    return DnsHelperExit::usage;
}

/// The state file is everyone's to read: the program, run by a normal
/// user, looks there for something left to restore.
void letEveryoneRead() {
    QFile state{QString(DnsHelperState::file)};
    if (state.exists())
        state.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                             QFile::ReadOther);
}

void reportError(const DnsSwitcher& switcher) {
    if (const std::optional<QString> error = switcher.lastError())
        std::fprintf(stderr, "pelmora-dns-helper: %s\n", qUtf8Printable(*error));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString verb = args.first();
    const bool pointAt = verb == QLatin1StringView("point-at");
    if (pointAt) {
        const QHostAddress address(args.value(1));
        const bool ipv6 = args.size() == 3 && args.at(2) == QLatin1StringView("--ipv6");
        if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback() ||
            !(args.size() == 2 || ipv6))
            return usage();
    } else if (verb != QLatin1StringView("restore") || args.size() != 1) {
        return usage();
    }

    // What the helper writes is readable by everyone and writable by root.
    ::umask(022);
    if (!QDir().mkpath(DnsHelperState::directory)) {
        std::fputs("pelmora-dns-helper: cannot create /var/lib/pelmora-dns\n", stderr);
        return DnsHelperExit::failed;
    }
    std::unique_ptr<PreferencesFile> state = PreferencesFile::open(DnsHelperState::file);
    SavedDnsInPreferences saved(*state, DnsHelperState::savedKey);
    LinuxDnsSwitcher switcher(saved);

    if (pointAt) {
        const bool ipv6 = args.size() == 3;
        const DnsSwitchOutcome outcome = QCoro::waitFor(switcher.pointAt(args.at(1), ipv6));
        letEveryoneRead();
        if (outcome != DnsSwitchOutcome::ok)
            reportError(switcher);
        return DnsHelperExit::of(outcome);
    }
    const DnsRestoreOutcome outcome = QCoro::waitFor(switcher.restore());
    letEveryoneRead();
    if (outcome == DnsRestoreOutcome::failed || outcome == DnsRestoreOutcome::declined)
        reportError(switcher);
    return DnsHelperExit::of(outcome);
}
