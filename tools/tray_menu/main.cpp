// pelmora-tray-menu: pictures of the tray's icon, tooltip and menu in every
// phase of the connection, drawn by the program's own tray (the real
// SystemTrayIcon and its QMenu) for a review. Development only; never
// shipped. Usage: pelmora-tray-menu --out FILE.png [--theme light|dark]
#include "features/connection/engine_state.h"
#include "features/tray/tray.h"
#include "platform/tray/system_tray_icon.h"
#include "ui/bundled_fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>

using namespace pelmora;

namespace {

struct Shot {
    QString phase;
    EngineState state;
};

// Five states: the default one, three built from it through copyWith (starting and connected also
// naming a resolver host), and one made by EngineState::failed.
QList<Shot> shots() {
    const EngineState off;
    const auto host = QStringLiteral("resolver.pelmora.test");
    return {
        {QStringLiteral("off"), off},
        {QStringLiteral("starting"),
         off.copyWith({.phase = ConnectionPhase::starting, .dohHost = host})},
        {QStringLiteral("connected"),
         off.copyWith({.phase = ConnectionPhase::connected, .dohHost = host})},
        {QStringLiteral("stopping"), off.copyWith({.phase = ConnectionPhase::stopping})},
        {QStringLiteral("failed"),
         EngineState::failed(EngineFault::resolverUnreachable, QStringLiteral("x"))},
    };
}

// Only these roles are set; every other role keeps QPalette's default. The Disabled group greys
// out the menu's disabled entries.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x1e, 0x1f, 0x22));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x26, 0x27, 0x2b));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x2b, 0x2c, 0x30));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x3a, 0x7d, 0x1c));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The menu is laid out right to left, as in the program itself.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    loadBundledFonts();
    // The bundled fonts are registered first so that kTextFamily resolves when the application
    // font is set.
    QApplication::setFont(QFont(QString::fromLatin1(kTextFamily), 10));
    // Fusion gives the same menu look on every platform.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The picture."),
                                 QStringLiteral("file"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("light or dark."),
                                   QStringLiteral("mode"), QStringLiteral("light"));
    parser.addOptions({out, theme});
    // process() exits the program itself on --help or an unknown option.
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fputs("pelmora-tray-menu: give --out FILE\n", stderr);
        return 2;
    }
    // Any theme other than "dark", a misspelling included, gives the light look without an error.
    const bool dark = parser.value(theme) == QLatin1String("dark");
    if (dark)
        QApplication::setPalette(darkPalette());

    // Nothing is clicked here, so every action is a no-op. closeToTray answers true and quit
    // finishes at once.
    SystemTrayIcon icon;
    Tray tray(icon, Tray::Actions{
                        .showWindow = [] {},
                        .hideWindow = [] {},
                        .openSettings = [] {},
                        .toggle = [] {},
                        .quit = []() -> QCoro::Task<void> { co_return; },
                        .closeToTray = [] { return true; },
                    });
    tray.start(EngineState(), true);

    QList<QImage> pictures;
    for (const Shot& shot : shots()) {
        // The tray applies the state to the icon. The menu, icon and tooltip are read back from
        // the icon afterwards.
        tray.stateChanged(shot.state);
        QMenu* menu = icon.menu();
        // The menu is never shown, so it is polished and sized by hand; otherwise grab() would
        // capture it at a wrong size.
        menu->ensurePolished();
        menu->adjustSize();
        const QImage menuPicture = menu->grab().toImage();
        const QPixmap iconPicture = icon.currentIcon().pixmap(32, 32);
        // The width is at least 260 so the tooltip line has room beside a narrow menu.
        const int width = qMax(menuPicture.width(), 260);
        // 16 covers an 8-pixel margin on each side, and 72 covers the 56-pixel strip above the
        // menu plus 16 below it. For example, a 200×300 menu gives a 276×372 picture.
        QImage picture(width + 16, menuPicture.height() + 72, QImage::Format_ARGB32);
        picture.fill(QApplication::palette().color(QPalette::Window).darker(dark ? 130 : 105));
        QPainter painter(&picture);
        painter.setPen(QApplication::palette().color(QPalette::WindowText));
        // The 32-pixel icon sits at the top right, 8 pixels in from the edge (40 = 32 + 8).
        painter.drawPixmap(picture.width() - 40, 8, iconPicture);
        // The text box stops 56 pixels short of the right edge so it does not run under the icon.
        painter.drawText(QRect(8, 8, picture.width() - 56, 32),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                         shot.phase + QStringLiteral(": ") + icon.currentToolTip());
        // The menu is right-aligned with an 8-pixel margin, just below the icon strip.
        painter.drawImage(picture.width() - 8 - menuPicture.width(), 56, menuPicture);
        painter.end();
        pictures << picture;
    }
    // The pictures sit side by side, each followed by an 8-pixel gap, the last one included. The
    // sheet is as tall as the tallest picture.
    int width = 0;
    int height = 0;
    for (const QImage& p : pictures) {
        width += p.width() + 8;
        height = qMax(height, p.height());
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    // The grey shows in the gaps and under the shorter pictures.
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    int x = 0;
    for (const QImage& p : pictures) {
        painter.drawImage(x, 0, p);
        x += p.width() + 8;
    }
    painter.end();
    // The exit codes are 2 for a missing --out, 1 when saving fails and 0 on success.
    if (!sheet.save(parser.value(out))) {
        std::fputs("pelmora-tray-menu: could not save the picture\n", stderr);
        return 1;
    }
    return 0;
}
