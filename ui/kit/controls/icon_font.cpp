#include "ui/kit/controls/icon_font.h"

#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcIconFont, "pelmora.kit.icons")

namespace pelmora {

namespace {

// Where the module's resources put the font (the module's resource prefix
// followed by its alias in controls/files.cmake).
constexpr auto kFontPath = ":/Pelmora/Kit/fonts/MaterialSymbolsRounded.ttf";

} // namespace

IconFont::IconFont(QObject* parent)
    : QObject(parent)
    , m_family(ensureLoaded()) {}

QString IconFont::ensureLoaded() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontPath));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qCWarning(lcIconFont, "icons: could not load %s", kFontPath);
            return QString();
        }
        return families.constFirst();
    }();
    return family;
}

} // namespace pelmora
