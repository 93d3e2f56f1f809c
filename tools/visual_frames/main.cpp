// pelmora-visual-frames --out DIR [--theme light|dark]
//
// Draws contact sheets of the connection visuals (the connect button in
// every phase and blend, the backdrop) with the painters the QML items
// use, and writes DIR/visual-frames-<theme>.png for each theme asked (both
// when none is named). For reviewing the drawings; never shipped.
#include "tools/visual_frames/contact_sheet.h"

#include "ui/bundled_fonts.h"
#include "ui/kit/controls/icon_font.h"
#include "ui/tokens/app_colors.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

using namespace pelmora;

namespace {

// Copies eight colour roles of the theme into the palette the painters take.
VisualPalette paletteOf(const AppColors& colors) {
    VisualPalette palette;
    palette.accent = colors.accent();
    palette.onAccent = colors.onAccent();
    palette.accentInk = colors.accentInk();
    palette.ink = colors.ink();
    palette.inkMuted = colors.inkMuted();
    palette.surface = colors.surface();
    palette.danger = colors.danger();
    palette.info = colors.info();
    return palette;
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QGuiApplication is built, so this runs first. It lets the
    // tool draw with no display, and a platform the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Contact sheets of the connection visuals, one per theme."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder to write to."),
                                 QStringLiteral("dir"));
    const QCommandLineOption theme(QStringLiteral("theme"),
                                   QStringLiteral("light or dark (both when left out)."),
                                   QStringLiteral("theme"));
    parser.addOption(out);
    parser.addOption(theme);
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(out)) {
        err << "pelmora-visual-frames: --out DIR is required\n";
        return 2;
    }
    // By default both themes are drawn. --theme narrows this to one, and any other value ends the
    // program with 2.
    QStringList themes = {QStringLiteral("light"), QStringLiteral("dark")};
    if (parser.isSet(theme)) {
        const QString asked = parser.value(theme);
        if (!themes.contains(asked)) {
            err << "pelmora-visual-frames: --theme is light or dark\n";
            return 2;
        }
        themes = {asked};
    }
    const QDir dir(parser.value(out));
    // mkpath(".") creates the folder and its parents, and succeeds when the folder already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "pelmora-visual-frames: cannot make " << dir.path() << "\n";
        return 1;
    }

    // The fonts need the application built above. The icon family is empty if the icon font did
    // not load, and it is passed on anyway.
    loadBundledFonts();
    const QString icons = IconFont::ensureLoaded();
    for (const QString& name : themes) {
        const bool dark = name == QLatin1String("dark");
        const AppColors colors = dark ? AppColors::dark() : AppColors::light();
        // The sheet uses the theme's background as the page and inkSecondary for captions and box
        // outlines.
        const QImage sheet = tools::contactSheet(paletteOf(colors), colors.background(),
                                                 colors.inkSecondary(), dark, icons);
        const QString path = dir.filePath(QStringLiteral("visual-frames-%1.png").arg(name));
        // The program stops at the first sheet it cannot write, with 1. Any sheets written before
        // it stay on disk.
        if (!sheet.save(path)) {
            err << "pelmora-visual-frames: cannot write " << path << "\n";
            return 1;
        }
        QTextStream(stdout) << path << "\n";
    }
    return 0;
}
