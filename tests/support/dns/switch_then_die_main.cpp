// Runs pointAt("127.0.0.1") on a real DNS switcher whose saved-configuration
// store kills this process (SIGKILL) the moment the real save has returned:
// the previous configuration is durably in the preferences file and nothing
// has been switched yet. Stands for a crash at the worst possible moment.
//
//     pelmora_switch_then_die <preferences file> linux <resolver file>
//     pelmora_switch_then_die <preferences file> windows <powershell program>
//
// Exits 2 on bad arguments and 1 when pointAt ends without having saved
// anything (the reason on standard error); never exits normally otherwise.

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/process/powershell_consent_runner.h"
#include "platform/process/qprocess_runner.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace pelmora;

namespace {

/// The real store, plus death right after a successful save.
class DieAfterSave final : public SavedDnsConfiguration {
public:
    explicit DieAfterSave(SavedDnsConfiguration& inner)
        : m_inner(inner) {}

    std::optional<QString> read() const override { return m_inner.read(); }
    std::optional<QString> save(const QString& text) override {
        auto error = m_inner.save(text);
        if (!error)
            std::raise(SIGKILL);
        return error;
    }
    std::optional<QString> forget() override { return m_inner.forget(); }

private:
    SavedDnsConfiguration& m_inner;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString system = args.value(2);
    if (args.size() != 4 || (system != u"linux" && system != u"windows")) {
        std::fputs("usage: pelmora_switch_then_die <preferences> linux|windows <path>\n", stderr);
        return 2;
    }

    auto preferences = PreferencesFile::open(args.at(1));
    const bool onLinux = system == u"linux";
    SavedDnsInPreferences real(*preferences, onLinux ? PrefKeys::linuxResolvPrevious
                                                     : PrefKeys::windowsDnsPrevious);
    DieAfterSave saved(real);
    QProcessRunner runner;
    PowerShellConsentRunner elevated(runner, args.at(3));
    std::unique_ptr<DnsSwitcher> switcher;
    if (onLinux)
        switcher = std::make_unique<LinuxDnsSwitcher>(saved, args.at(3));
    else
        switcher = std::make_unique<WindowsDnsSwitcher>(saved, runner, elevated, args.at(3));

    const DnsSwitchOutcome outcome =
        QCoro::waitFor(switcher->pointAt(QStringLiteral("127.0.0.1"), false));
    std::fprintf(stderr, "pointAt ended (%d) without a save: %s\n", int(outcome),
                 qUtf8Printable(switcher->lastError().value_or(QString())));
    return 1;
}
