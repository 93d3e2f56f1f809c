/*
 * Registers every .ttf found under the :/assets/fonts resource folder, subfolders included, with
 * the application font database. It counts the faces that loaded and logs each one that did not.
 */
#include "ui/bundled_fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "pelmora.fonts")

namespace pelmora {

int loadBundledFonts() {
    int loaded = 0;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFontDatabase::addApplicationFont(path) < 0)
            qCWarning(lcFonts, "fonts: could not load %s", qUtf8Printable(path));
        else
            ++loaded;
    }
    return loaded;
}

} // namespace pelmora
