#pragma once

#include "tests/support/dns/system_resolver.h"
#include "tests/support/standin_process.h"

#include <QtGlobal>
#include <memory>
#include <optional>

namespace pelmora::test {

/// The stand-in for the engine tests: serving on 127.0.0.1:443, so the
/// resolver's address also takes the latency probe. Only inside the
/// namespace harness, since these tests rewrite /etc/resolv.conf; none
/// outside it or when the stand-in did not start (the reason is logged).
inline std::unique_ptr<StandinProcess> startEngineStandin() {
    if (!qEnvironmentVariableIsSet("PELMORA_NETNS")) {
        qWarning("this test rewrites /etc/resolv.conf: run it through "
                 "tests/support/netns/netns-run");
        return nullptr;
    }
    StandinOptions options;
    options.listen = {QStringLiteral("127.0.0.1:443")};
    auto standin = std::make_unique<StandinProcess>(options);
    if (!standin->isRunning()) {
        qWarning("stand-in: %s", qPrintable(standin->errorString()));
        return nullptr;
    }
    return standin;
}

/// Each case starts from the ISP's resolver file, a stand-in without faults
/// or devices, and a new account; false when the stand-in refused.
inline bool beginEngineCase(StandinProcess& standin, std::optional<StandinAccount>& account) {
    writeResolvConf(kIspResolvConf);
    if (!standin.reset())
        return false;
    account = standin.createAccount();
    return account.has_value();
}

} // namespace pelmora::test
