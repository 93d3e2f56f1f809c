// The Windows switcher's saved adapter data, everything that happens before
// a restore script is built: the JSON, both saved formats, every entry's
// validation. Whatever the saved text, the script built from it may only
// hold the fixed scripts' own quoted texts and values that passed
// validation (canonical IP addresses and GUIDs): a finding otherwise. This
// is the check that no script is ever built from an entry that fails
// validation.
#include "fuzz/powershell_check.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"

using namespace pelmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::fixedScripts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString saved = QString::fromUtf8(fuzz::bytesOf(data, size));
    const WindowsDnsSwitcher::RestorePlan plan = WindowsDnsSwitcher::planRestore(saved);
    fuzz::require(!plan.script.isEmpty(), "every saved text gives a restore script");
    fuzz::requireOnlyValidated(plan.script);
    return 0;
}
