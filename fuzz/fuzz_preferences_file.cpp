// The preferences file as the program reads it at start: any bytes. A file
// that cannot be read as the program's own is set aside and the program
// starts from defaults; every key then reads as its own type or as none.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "fuzz/fuzz_support.h"

#include <QFile>

using namespace pelmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ensureApplication();
    (void)fuzz::privateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QDir(fuzz::privateFolder().path()).removeRecursively();
    QDir().mkpath(fuzz::privateFolder().path());
    const QString path = fuzz::privateFolder().filePath(QStringLiteral("preferences.json"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(fuzz::bytesOf(data, size));
    }
    const std::unique_ptr<PreferencesFile> preferences = PreferencesFile::open(path);
    for (const PrefKeys::KeySpec& spec : PrefKeys::registry) {
        (void)preferences->readString(spec.key);
        (void)preferences->readBool(spec.key);
        (void)preferences->readInt(spec.key);
        (void)preferences->readDouble(spec.key);
    }
    fuzz::settle();
    return 0;
}
