// The readers of what PowerShell prints on Windows: the adapters' DNS
// configuration, the adapter settings read before a switch, and the holder
// of port 53. The first byte of the input picks the reader; the rest is the
// output. Readers that refuse an output do so with std::runtime_error (the
// configuration readers) or by giving none (the port holder); anything else
// is a finding.
#include "fuzz/fuzz_support.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/port_holder/windows/windows_port_holder.h"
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QString output = QString::fromUtf8(fuzz::bytesOf(data + 1, size - 1));
    switch (data[0] % 3) {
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
    return 0;
}
