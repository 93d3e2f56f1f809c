// The Linux switcher's saved state, as a restore reads it. The input is the
// saved text; "@PATH@" in it stands for the resolver file the switcher
// manages here (a file in a private temporary folder), so that inputs can
// name it. Whatever the text, the restore touches no other path than that
// file (and its temporary sibling), and only acts on state exactly as the
// switcher writes it; anything else is dropped, never a crash.
#include "fuzz/fuzz_support.h"
#include "fuzz/saved_text.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"

#include <QDir>
#include <QFile>
#include <qcorotask.h>

using namespace pelmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ensureApplication();
    (void)fuzz::privateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString resolver = fuzz::privateFolder().filePath(QStringLiteral("resolv.conf"));
    // A fresh folder for each input: a restored symbolic link must not send
    // this harness's own write elsewhere.
    QDir(fuzz::privateFolder().path()).removeRecursively();
    QDir().mkpath(fuzz::privateFolder().path());
    {
        QFile file(resolver);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("nameserver 127.0.0.1\n");
    }
    fuzz::SavedText saved;
    saved.text =
        QString::fromUtf8(fuzz::bytesOf(data, size)).replace(QStringLiteral("@PATH@"), resolver);
    LinuxDnsSwitcher switcher(saved, resolver);
    (void)QCoro::waitFor(switcher.restore());
    // Nothing but the resolver file is left in the folder.
    const QStringList left =
        QDir(fuzz::privateFolder().path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : left)
        fuzz::require(name == QLatin1String("resolv.conf"), "no other file in the folder");
    fuzz::settle();
    return 0;
}
