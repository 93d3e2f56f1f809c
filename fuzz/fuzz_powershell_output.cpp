// The readers of what PowerShell prints on Windows: the adapters' DNS
// configuration, the adapter settings read before a switch, the holder of
// port 53, and (through a whole switch and restore) the elevation check.
// The first byte of the input picks the reader; the rest is the output (for
// the whole switch: one output per script run, separated by the byte 0x1E).
// Readers that refuse an output do so with std::runtime_error (the
// configuration readers) or by giving none (the port holder); anything else
// is a finding. Every script the switch builds from those outputs holds
// only its own texts and validated values.
#include "fuzz/powershell_check.h"
#include "fuzz/saved_text.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/port_holder/windows/windows_port_holder.h"
#include "platform/process/elevated_runner.h"
#include "platform/process/process_runner.h"

#include <qcorotask.h>
#include <stdexcept>

using namespace pelmora;

namespace {

/// A PowerShell that prints `output` and ends well.
class PrintingRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString, QStringList,
                                   std::optional<std::chrono::milliseconds>) override {
        ProcessResult result;
        result.started = true;
        result.exitCode = 0;
        result.standardOutput = output;
        co_return result;
    }
    QString output;
};

/// The script a PowerShell command line runs.
QString scriptOf(const QStringList& arguments) {
    const qsizetype plain = arguments.indexOf(QStringLiteral("-Command"));
    if (plain >= 0 && plain + 1 < arguments.size())
        return arguments.at(plain + 1);
    const qsizetype encoded = arguments.indexOf(QStringLiteral("-EncodedCommand"));
    if (encoded >= 0 && encoded + 1 < arguments.size()) {
        const QByteArray utf16 = QByteArray::fromBase64(arguments.at(encoded + 1).toLatin1());
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()),
                                  utf16.size() / 2);
    }
    return QString();
}

/// A PowerShell that prints the next of `outputs` for each run, and checks
/// every script it is given.
class ScriptedRunner final : public ProcessRunner, public ElevatedRunner {
public:
    QCoro::Task<ProcessResult> run(QString, QStringList arguments,
                                   std::optional<std::chrono::milliseconds>) override {
        fuzz::requireOnlyValidated(scriptOf(arguments));
        ProcessResult result;
        result.started = true;
        result.exitCode = 0;
        result.standardOutput = outputs.value(next++);
        co_return result;
    }
    QCoro::Task<ElevatedResult> run(QString, QStringList arguments,
                                    std::chrono::milliseconds) override {
        fuzz::requireOnlyValidated(scriptOf(arguments));
        ElevatedResult result;
        result.ending = ElevatedEnding::finished;
        result.exitCode = 0;
        co_return result;
    }
    QStringList outputs;
    qsizetype next = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ensureApplication();
    (void)fuzz::fixedScripts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QString output = QString::fromUtf8(fuzz::bytesOf(data + 1, size - 1));
    switch (data[0] % 4) {
    case 0:
        try {
            (void)WindowsDnsSwitcher::parseConfiguration(output);
        } catch (const std::runtime_error&) {
        }
        break;
    case 1:
        try {
            (void)WindowsDnsSwitcher::parseAdapterSettings(output);
        } catch (const std::runtime_error&) {
        }
        break;
    case 3: {
        ScriptedRunner runner;
        runner.outputs = output.split(QChar(0x1E));
        fuzz::SavedText saved;
        WindowsDnsSwitcher switcher(saved, runner, runner, QStringLiteral("powershell.exe"));
        (void)QCoro::waitFor(switcher.pointAt(QStringLiteral("127.0.0.1"), true));
        (void)QCoro::waitFor(switcher.restore());
        break;
    }
    default: {
        PrintingRunner runner;
        runner.output = output;
        WindowsPortHolder holder(runner, QStringLiteral("powershell.exe"));
        const std::optional<PortHolder> found = QCoro::waitFor(holder.forPort());
        if (found)
            fuzz::require(!found->name.isEmpty(), "a named holder has a name");
        break;
    }
    }
    fuzz::settle();
    return 0;
}
