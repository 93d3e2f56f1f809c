// Writes the preferences file given as the first argument over and over,
// each time with a large value, until it is killed. Prints "ready" after
// the first save.
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

using namespace pelmora;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    auto file = PreferencesFile::open(QCoreApplication::arguments().value(1));
    qint64 round = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++round;
        file->setInt(PrefKeys::successfulConnects, round);
        file->setString(PrefKeys::socialAccountsCache,
                        QString(200000, QChar(u'a' + char16_t(round % 26))));
        if (file->saveNow()) {
            std::fputs("save failed\n", stderr);
            QCoreApplication::exit(1);
        }
        if (round == 1) {
            std::puts("ready");
            std::fflush(stdout);
        }
    });
    timer.start(0);
    return QCoreApplication::exec();
}
