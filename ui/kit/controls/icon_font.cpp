#include "ui/kit/controls/icon_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <array>

Q_LOGGING_CATEGORY(lcIconFont, "pelmora.kit.icons")

namespace pelmora {

namespace {

// Where the module's resources put the font: its alias in
// controls/files.cmake under the module's resource prefix, which is the
// module's path under ":/" or, with newer Qt defaults, under ":/qt/qml".
constexpr std::array kFontPaths = {
    ":/Pelmora/Kit/fonts/MaterialSymbolsRounded.ttf",
    ":/qt/qml/Pelmora/Kit/fonts/MaterialSymbolsRounded.ttf",
};

} // namespace

IconFont::IconFont(QObject* parent)
    : QObject(parent)
    , m_family(ensureLoaded()) {}

QString IconFont::ensureLoaded() {
    static const QString family = [] {
        for (const char* path : kFontPaths) {
            if (!QFile::exists(QString::fromLatin1(path)))
                continue;
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.constFirst();
            qCWarning(lcIconFont, "icons: could not load %s", path);
            return QString();
        }
        qCWarning(lcIconFont, "icons: the icon font is not among the resources");
        return QString();
    }();
    return family;
}

} // namespace pelmora
