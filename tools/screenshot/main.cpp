// pelmora-screenshot: draws the application root, or one screen inside it,
// in a window of a chosen size and theme, waits until it has settled and
// saves a picture of it. Works on any Qt platform, including Xvfb and the
// offscreen platform, so pictures can be taken where no one can look.
#include "app/screenshot.h"
#include "core/storage/preferences.h"
#include "tools/screenshot/scripted_billing.h"
#include "tools/screenshot/scripted_checkout.h"
#include "tools/screenshot/scripted_consoles.h"
#include "tools/screenshot/scripted_devices.h"
#include "tools/screenshot/scripted_home.h"
#include "tools/screenshot/scripted_invoices.h"
#include "tools/screenshot/scripted_logs.h"
#include "tools/screenshot/scripted_notifications.h"
#include "tools/screenshot/scripted_onboarding.h"
#include "tools/screenshot/scripted_referral.h"
#include "tools/screenshot/scripted_services.h"
#include "tools/screenshot/scripted_settings.h"
#include "tools/screenshot/scripted_shell.h"
#include "tools/screenshot/scripted_sign_in.h"
#include "tools/screenshot/scripted_tickets.h"
#include "tools/screenshot/scripted_wallet.h"
#include "ui/bundled_fonts.h"
#include "ui/kit/motion/motion.h"
#include "ui/tokens/theme.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace pelmora;

namespace {

// The root every run loads, whether or not --screen is given; main requires its top object to be a
// QQuickWindow and stops with the collected QML warnings otherwise.
const QString kRootUrl = QStringLiteral("qrc:/Pelmora/App/qml/PelmoraApp.qml");
// Prefix for a bare --screen name: parse appends the name and ".qml", so "SplashScreen" becomes
// qrc:/Pelmora/App/qml/SplashScreen.qml.
const QString kScreenFolder = QStringLiteral("qrc:/Pelmora/App/qml/");
/// The kit's gallery, a development screen outside the program's routes.
const QString kGalleryUrl = QStringLiteral("qrc:/Pelmora/Gallery/Gallery.qml");

// The checked command line. parse overwrites every field but screenUrl, theme and introPage from
// the parser, whose own defaults match these, so changing a default here alone changes nothing. It
// must be changed in the option as well.
struct Options {
    // When not empty it always begins with qrc: and names a resource that exists, because parse
    // checks both before storing it.
    QString screenUrl; ///< empty: the root as it starts
    // Both sides are above zero after parse; main resizes the window to this before showing it.
    QSize size{420, 760};
    // Left empty when --theme is absent, so the Theme keeps whatever mode it starts in instead of
    // being set.
    std::optional<ThemeMode> theme;
    // Zero or more milliseconds, handed to grabWhenSettled as the wait after the first frame.
    int settleMs = kDefaultSettleMs;
    // An empty path means no picture is written; parse then requires describe to be set.
    QString out;
    bool describe = false;
    // Each of the following place strings must be one of the names its scripted class lists. parse
    // rejects any other, so every default here must stay in that list or every run without the
    // option fails.
    QString signInPlace = QStringLiteral("phone");
    QString gate = QStringLiteral("open");
    QString route;
    // Kept as the user counts from 1; main subtracts one before passing it to
    // ScriptedOnboarding::showIntroPage.
    std::optional<int> introPage; ///< the introduction's page to show, from 1
    // One of done, intro or welcome; main turns it into the two flags ScriptedShell takes rather
    // than passing the string on.
    QString onboarding = QStringLiteral("done");
    QString notificationsPlace = QStringLiteral("filled");
    QString logsPlace = QStringLiteral("rows");
    QString servicesPlace = QStringLiteral("limited");
    QString billingPlace = QStringLiteral("active");
    QString checkoutPlace = QStringLiteral("covered");
    QString walletPlace = QStringLiteral("plain");
    QString invoicesPlace = QStringLiteral("list");
    QString ticketsPlace = QStringLiteral("list");
    QString devicesPlace = QStringLiteral("list");
    QString networksPlace = QStringLiteral("plain");
    QString referralPlace = QStringLiteral("plain");
    QString consolesPlace = QStringLiteral("serving");
    // Unlike most places, connection, activation and networksPlace go into the ScriptedHome
    // constructor, not through a goTo call.
    QString connection = QStringLiteral("off");
    QString activation = QStringLiteral("hidden");
};

// Writes the message to stderr, flushes it and ends the process at once. It is also called from
// inside the grab callback, so main's locals are not destroyed on that path. Code 2 marks a bad or
// mismatched option, 1 a failure to load, show or save.
[[noreturn]] void fail(int code, const QString& message) {
    std::fprintf(stderr, "pelmora-screenshot: %s\n", qUtf8Printable(message));
    std::fflush(stderr);
    std::exit(code);
}

// Declares every option, lets QCommandLineParser handle the command line, then checks each value
// and fails with a usage message on the first bad one. The help texts list valid places by asking
// each scripted class, so new places show up without edits here.
Options parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Saves a picture of the Pelmora DNS window or one of its screens."));
    parser.addHelpOption();
    // A flag with no value; picturing the root is what happens anyway, so it only matters for the
    // clash with --screen checked below.
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Picture the application root as it starts "
                                                 "(the default)."));
    // Takes one value, resolved after processing into a qrc: URL in one of three ways.
    const QCommandLineOption screen(
        QStringLiteral("screen"),
        QStringLiteral("Show this screen inside the root: a file name of the Pelmora.App module "
                       "without .qml (SplashScreen), gallery (the kit's gallery) or a qrc: URL."),
        QStringLiteral("name"));
    // Carries a default, so value() always returns text for the regular expression below even when
    // --size is absent.
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size in logical pixels (420x760)."),
                                  QStringLiteral("WxH"), QStringLiteral("420x760"));
    const QCommandLineOption theme(QStringLiteral("theme"),
                                   QStringLiteral("light, dark or system; without it the "
                                                  "theme is the one shown before a mode is "
                                                  "chosen (dark)."),
                                   QStringLiteral("mode"));
    // The default is the number as text, so the toInt check below always succeeds when the option
    // is not given.
    const QCommandLineOption settle(
        QStringLiteral("settle-ms"),
        QStringLiteral("Wait this long after the first frame (%1).").arg(kDefaultSettleMs),
        QStringLiteral("ms"), QString::number(kDefaultSettleMs));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The picture to write."),
                                 QStringLiteral("file"));
    // A plain flag; when set, the JSON goes to stdout after the grab, alongside or instead of the
    // picture.
    const QCommandLineOption describe(
        QStringLiteral("describe"),
        QStringLiteral("Print the root's settings and every named item's place as JSON."));
    const QCommandLineOption signIn(
        QStringLiteral("sign-in"),
        QStringLiteral("Where the scripted sign-in stands: %1 (phone).")
            .arg(screenshot::ScriptedSignIn::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("phone"));
    const QCommandLineOption gate(
        QStringLiteral("gate"),
        QStringLiteral("What the service status says: %1 (open).")
            .arg(screenshot::ScriptedShell::gateAnswers().join(QStringLiteral(", "))),
        QStringLiteral("answer"), QStringLiteral("open"));
    const QCommandLineOption route(QStringLiteral("route"),
                                   QStringLiteral("Go to this location once the gate has "
                                                  "answered (/account, /services/filters)."),
                                   QStringLiteral("location"));
    const QCommandLineOption introPage(
        QStringLiteral("intro-page"),
        QStringLiteral("With --screen on the introduction: show its page N, from 1."),
        QStringLiteral("N"));
    const QCommandLineOption onboarding(
        QStringLiteral("onboarding"),
        QStringLiteral("What the router sees of onboarding: done (the default), intro (the "
                       "introduction pending) or welcome (the upgrade welcome and the "
                       "introduction pending)."),
        QStringLiteral("stage"), QStringLiteral("done"));
    const QCommandLineOption notifications(
        QStringLiteral("notifications"),
        QStringLiteral("What the scripted notifications hold: %1 (filled).")
            .arg(screenshot::ScriptedNotifications::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("filled"));
    const QCommandLineOption connection(
        QStringLiteral("connection"),
        QStringLiteral("The connection's scripted state: %1 (off).")
            .arg(screenshot::ScriptedHome::connections().join(QStringLiteral(", "))),
        QStringLiteral("state"), QStringLiteral("off"));
    const QCommandLineOption activation(
        QStringLiteral("activation"),
        QStringLiteral("The account's set-up checklist: %1 (hidden).")
            .arg(screenshot::ScriptedHome::activations().join(QStringLiteral(", "))),
        QStringLiteral("state"), QStringLiteral("hidden"));
    const QCommandLineOption logs(
        QStringLiteral("logs"),
        QStringLiteral("What the scripted history of DNS questions holds: %1 (rows).")
            .arg(screenshot::ScriptedLogs::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("rows"));
    const QCommandLineOption services(
        QStringLiteral("services"),
        QStringLiteral("What the scripted services and filters hold: %1 (limited).")
            .arg(screenshot::ScriptedServices::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("limited"));
    const QCommandLineOption billing(
        QStringLiteral("billing"),
        QStringLiteral("What the scripted subscription holds: %1 (active).")
            .arg(screenshot::ScriptedBilling::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("active"));
    const QCommandLineOption checkout(
        QStringLiteral("checkout"),
        QStringLiteral("What the scripted checkout quotes: %1 (covered).")
            .arg(screenshot::ScriptedCheckout::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("covered"));
    const QCommandLineOption wallet(
        QStringLiteral("wallet"),
        QStringLiteral("What the scripted wallet shows: %1 (plain).")
            .arg(screenshot::ScriptedWallet::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("plain"));
    const QCommandLineOption invoices(
        QStringLiteral("invoices"),
        QStringLiteral("What the scripted invoices hold: %1 (list).")
            .arg(screenshot::ScriptedInvoices::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("list"));
    const QCommandLineOption tickets(
        QStringLiteral("tickets"),
        QStringLiteral("What the scripted support tickets hold: %1 (list).")
            .arg(screenshot::ScriptedTickets::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("list"));
    const QCommandLineOption devices(
        QStringLiteral("devices"),
        QStringLiteral("What the scripted devices hold: %1 (list).")
            .arg(screenshot::ScriptedDevices::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("list"));
    const QCommandLineOption networks(
        QStringLiteral("networks"),
        QStringLiteral("What the registered networks show: %1 (plain).")
            .arg(screenshot::ScriptedHome::networks().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("plain"));
    const QCommandLineOption referral(
        QStringLiteral("referral"),
        QStringLiteral("What the scripted referral programme shows: %1 (plain).")
            .arg(screenshot::ScriptedReferral::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("plain"));
    const QCommandLineOption consoles(
        QStringLiteral("consoles"),
        QStringLiteral("What the scripted consoles screen shows: %1 (serving).")
            .arg(screenshot::ScriptedConsoles::places().join(QStringLiteral(", "))),
        QStringLiteral("place"), QStringLiteral("serving"));
    // Every option must be registered here before process(), or isSet and value cannot see it;
    // this order is also the order --help prints.
    parser.addOptions({root,          screen,     size,       theme,   settle,    out,
                       describe,      signIn,     gate,       route,   introPage, onboarding,
                       notifications, connection, activation, logs,    services,  billing,
                       wallet,        invoices,   checkout,   tickets, referral,  devices,
                       networks,      consoles});
    // QCommandLineParser::process prints help and exits for --help, and prints an error and exits
    // for an unknown option or a missing value, so parse only continues with a well-formed command
    // line.
    parser.process(arguments);

    Options o;
    // Both may not be given, even though --root has no effect of its own.
    if (parser.isSet(root) && parser.isSet(screen))
        fail(2, QStringLiteral("--root and --screen exclude each other"));
    if (parser.isSet(screen)) {
        const QString name = parser.value(screen);
        // "gallery" picks the kit's gallery, any name with a colon is taken as a URL as it stands,
        // and anything else is a file of the App module: "SplashScreen" gives
        // qrc:/Pelmora/App/qml/SplashScreen.qml.
        o.screenUrl = name == QLatin1String("gallery") ? kGalleryUrl
                      : name.contains(u':')            ? name
                                            : kScreenFolder + name + QStringLiteral(".qml");
        // QUrl's path of qrc:/Pelmora/App/qml/SplashScreen.qml is
        // /Pelmora/App/qml/SplashScreen.qml; a leading colon makes it Qt's resource path, so
        // QFile::exists checks the compiled-in files. A URL with another scheme fails the
        // startsWith test first.
        const QString resource = QStringLiteral(":") + QUrl(o.screenUrl).path();
        if (!o.screenUrl.startsWith(QStringLiteral("qrc:")) || !QFile::exists(resource))
            fail(2, QStringLiteral("no screen at %1").arg(o.screenUrl));
    }
    // Anchored and digits only: "420x760" matches, while "420X760", "420 x 760" and "-1x5" do not.
    const auto sizeMatch =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(parser.value(size));
    // toInt yields 0 for a zero side and for a number too large for an int, so both "0x760" and
    // "99999999999x760" are refused here.
    if (!sizeMatch.hasMatch() || sizeMatch.captured(1).toInt() <= 0 ||
        sizeMatch.captured(2).toInt() <= 0)
        fail(2, QStringLiteral("--size takes WIDTHxHEIGHT, for example 420x760"));
    o.size = QSize(sizeMatch.captured(1).toInt(), sizeMatch.captured(2).toInt());
    // Only an explicit --theme is checked and stored; without it the Theme object is never told a
    // mode.
    if (parser.isSet(theme)) {
        const QString mode = parser.value(theme);
        if (mode != QLatin1String("light") && mode != QLatin1String("dark") &&
            mode != QLatin1String("system"))
            fail(2, QStringLiteral("--theme takes light, dark or system"));
        // Reached only with one of the three names checked just above.
        o.theme = themeModeFromName(mode);
    }
    bool numeric = false;
    // toInt reports through numeric whether the whole text was a number; "abc" or "1.5" fail, and
    // a negative number is refused below, while 0 is accepted.
    o.settleMs = parser.value(settle).toInt(&numeric);
    if (!numeric || o.settleMs < 0)
        fail(2, QStringLiteral("--settle-ms takes a number of milliseconds"));
    o.out = parser.value(out);
    o.describe = parser.isSet(describe);
    // Stored here but checked further down; every check runs before parse returns, so the order of
    // reading and checking does not matter.
    o.signInPlace = parser.value(signIn);
    o.gate = parser.value(gate);
    if (!screenshot::ScriptedShell::gateAnswers().contains(o.gate))
        fail(2, QStringLiteral("--gate takes one of: %1")
                    .arg(screenshot::ScriptedShell::gateAnswers().join(QStringLiteral(", "))));
    // Not checked here; an empty route means main never calls shell.go.
    o.route = parser.value(route);
    o.onboarding = parser.value(onboarding);
    // The only place list kept in this file rather than asked of a scripted class.
    if (!QStringList{QStringLiteral("done"), QStringLiteral("intro"), QStringLiteral("welcome")}
             .contains(o.onboarding))
        fail(2, QStringLiteral("--onboarding takes done, intro or welcome"));
    if (!screenshot::ScriptedSignIn::places().contains(o.signInPlace))
        fail(2, QStringLiteral("--sign-in takes one of: %1")
                    .arg(screenshot::ScriptedSignIn::places().join(QStringLiteral(", "))));
    // Only checked when given: "0", "-2" and "two" are all refused, while any page from 1 up is
    // accepted here and tested against the introduction later in main.
    if (parser.isSet(introPage)) {
        bool number = false;
        o.introPage = parser.value(introPage).toInt(&number);
        if (!number || *o.introPage < 1)
            fail(2, QStringLiteral("--intro-page takes a page number from 1"));
    }
    // From here on each place is read and matched against its class's list the same way; a value
    // outside the list stops the run with that list in the message.
    o.notificationsPlace = parser.value(notifications);
    if (!screenshot::ScriptedNotifications::places().contains(o.notificationsPlace))
        fail(2, QStringLiteral("--notifications takes one of: %1")
                    .arg(screenshot::ScriptedNotifications::places().join(QStringLiteral(", "))));
    o.connection = parser.value(connection);
    if (!screenshot::ScriptedHome::connections().contains(o.connection))
        fail(2, QStringLiteral("--connection takes one of: %1")
                    .arg(screenshot::ScriptedHome::connections().join(QStringLiteral(", "))));
    o.activation = parser.value(activation);
    if (!screenshot::ScriptedHome::activations().contains(o.activation))
        fail(2, QStringLiteral("--activation takes one of: %1")
                    .arg(screenshot::ScriptedHome::activations().join(QStringLiteral(", "))));
    o.invoicesPlace = parser.value(invoices);
    if (!screenshot::ScriptedInvoices::places().contains(o.invoicesPlace))
        fail(2, QStringLiteral("--invoices takes one of: %1")
                    .arg(screenshot::ScriptedInvoices::places().join(QStringLiteral(", "))));
    o.networksPlace = parser.value(networks);
    if (!screenshot::ScriptedHome::networks().contains(o.networksPlace))
        fail(2, QStringLiteral("--networks takes one of: %1")
                    .arg(screenshot::ScriptedHome::networks().join(QStringLiteral(", "))));
    o.devicesPlace = parser.value(devices);
    if (!screenshot::ScriptedDevices::places().contains(o.devicesPlace))
        fail(2, QStringLiteral("--devices takes one of: %1")
                    .arg(screenshot::ScriptedDevices::places().join(QStringLiteral(", "))));
    o.ticketsPlace = parser.value(tickets);
    if (!screenshot::ScriptedTickets::places().contains(o.ticketsPlace))
        fail(2, QStringLiteral("--tickets takes one of: %1")
                    .arg(screenshot::ScriptedTickets::places().join(QStringLiteral(", "))));
    o.referralPlace = parser.value(referral);
    if (!screenshot::ScriptedReferral::places().contains(o.referralPlace))
        fail(2, QStringLiteral("--referral takes one of: %1")
                    .arg(screenshot::ScriptedReferral::places().join(QStringLiteral(", "))));
    o.consolesPlace = parser.value(consoles);
    if (!screenshot::ScriptedConsoles::places().contains(o.consolesPlace))
        fail(2, QStringLiteral("--consoles takes one of: %1")
                    .arg(screenshot::ScriptedConsoles::places().join(QStringLiteral(", "))));
    o.billingPlace = parser.value(billing);
    if (!screenshot::ScriptedBilling::places().contains(o.billingPlace))
        fail(2, QStringLiteral("--billing takes one of: %1")
                    .arg(screenshot::ScriptedBilling::places().join(QStringLiteral(", "))));
    o.checkoutPlace = parser.value(checkout);
    if (!screenshot::ScriptedCheckout::places().contains(o.checkoutPlace))
        fail(2, QStringLiteral("--checkout takes one of: %1")
                    .arg(screenshot::ScriptedCheckout::places().join(QStringLiteral(", "))));
    o.walletPlace = parser.value(wallet);
    if (!screenshot::ScriptedWallet::places().contains(o.walletPlace))
        fail(2, QStringLiteral("--wallet takes one of: %1")
                    .arg(screenshot::ScriptedWallet::places().join(QStringLiteral(", "))));
    o.servicesPlace = parser.value(services);
    if (!screenshot::ScriptedServices::places().contains(o.servicesPlace))
        fail(2, QStringLiteral("--services takes one of: %1")
                    .arg(screenshot::ScriptedServices::places().join(QStringLiteral(", "))));
    o.logsPlace = parser.value(logs);
    if (!screenshot::ScriptedLogs::places().contains(o.logsPlace))
        fail(2, QStringLiteral("--logs takes one of: %1")
                    .arg(screenshot::ScriptedLogs::places().join(QStringLiteral(", "))));
    // At least one output is required, so a run with neither --out nor --describe ends here before
    // any window is made.
    if (o.out.isEmpty() && !o.describe)
        fail(2, QStringLiteral("nothing to do: give --out FILE and/or --describe"));
    return o;
}

// Runs the expression in the QML context of scope, with scope as its this object, so attached
// properties such as LayoutMirroring can be read. Any evaluation error gives an empty QVariant,
// which toBool turns into false.
QVariant evaluate(QObject* scope, const QString& expression) {
    QQmlExpression e(qmlContext(scope), scope, expression);
    const QVariant value = e.evaluate();
    return e.hasError() ? QVariant() : value;
}

// Walks the visual tree depth first. Only children with an objectName are recorded, with their
// rectangle in window coordinates, but the walk goes on into unnamed children too. The starting
// item itself is never recorded, and a repeated name keeps only the last item reached.
void collectNamedItems(QQuickItem* item, QJsonObject& into) {
    for (QQuickItem* child : item->childItems()) {
        if (!child->objectName().isEmpty()) {
            const QRectF r = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
            into.insert(child->objectName(), QJsonObject{
                                                 {QStringLiteral("x"), r.x()},
                                                 {QStringLiteral("y"), r.y()},
                                                 {QStringLiteral("width"), r.width()},
                                                 {QStringLiteral("height"), r.height()},
                                                 {QStringLiteral("visible"), child->isVisible()},
                                                 {QStringLiteral("opacity"), child->opacity()},
                                             });
        }
        collectNamedItems(child, into);
    }
}

// Gathers the window's settings, the theme's darkness and background colour, every named item and
// the picture's age into the object printed by --describe.
QJsonObject describe(QQuickWindow& window, const Theme& theme, qint64 elapsedMs) {
    // The navigator may be missing; navigatorMirrored then comes out false through the && below
    // instead of dereferencing a null pointer.
    QObject* navigator = window.findChild<QObject*>(QStringLiteral("app.navigator"));
    const QJsonObject root{
        {QStringLiteral("objectName"), window.objectName()},
        {QStringLiteral("title"), window.title()},
        {QStringLiteral("locale"), window.property("locale").value<QLocale>().name()},
        {QStringLiteral("fontFamily"), window.property("font").value<QFont>().family()},
        {QStringLiteral("mirrored"),
         evaluate(&window, QStringLiteral("LayoutMirroring.enabled")).toBool()},
        {QStringLiteral("mirroringInherited"),
         evaluate(&window, QStringLiteral("LayoutMirroring.childrenInherit")).toBool()},
        {QStringLiteral("navigatorMirrored"),
         navigator && evaluate(navigator, QStringLiteral("LayoutMirroring.enabled")).toBool()},
        {QStringLiteral("devicePixelRatio"), window.effectiveDevicePixelRatio()},
    };
    QJsonObject items;
    // Starts from the content item, so every item placed in the window is searched.
    collectNamedItems(window.contentItem(), items);
    // Four keys: root, theme, items and elapsedMs; scripts reading the output depend on these
    // names.
    return QJsonObject{
        {QStringLiteral("root"), root},
        {QStringLiteral("theme"), QJsonObject{{QStringLiteral("dark"), theme.isDark()},
                                              {QStringLiteral("background"),
                                               theme.colors().background().name(QColor::HexArgb)}}},
        {QStringLiteral("items"), items},
        {QStringLiteral("elapsedMs"), elapsedMs},
    };
}

/// Puts the screen at `url` in place of everything the root's navigator
/// shows, without a transition.
bool showScreen(QQmlApplicationEngine& engine, QQuickWindow& window, const QString& url) {
    // Found by objectName anywhere below the window; without it no screen can be shown and the
    // caller fails.
    QObject* navigator = window.findChild<QObject*>(QStringLiteral("app.navigator"));
    if (!navigator)
        return false;
    // If the navigator has no Operation enum the operation passed is 0; if the enum exists but
    // lacks Immediate, keyToValue gives -1.
    const int operations = navigator->metaObject()->indexOfEnumerator("Operation");
    const int immediate =
        operations < 0 ? 0
                       : navigator->metaObject()->enumerator(operations).keyToValue("Immediate");
    // Wraps the navigator so its QML replace function can be called as a method of that object.
    QJSValue view = engine.toScriptValue(navigator);
    // Calls replace with a null target, the screen's URL, an empty property object and the chosen
    // operation.
    const QJSValue shown =
        view.property(QStringLiteral("replace"))
            .callWithInstance(view, {QJSValue(QJSValue::NullValue), QJSValue(url),
                                     engine.newObject(), QJSValue(immediate)});
    // Success needs replace to hand back a live object; anything else, such as a screen that
    // failed to load, counts as failure, and its QML warnings are already being collected.
    return shown.isQObject() && shown.toQObject();
}

} // namespace

// Order matters throughout: application and locale first, then options, fonts, the scripted back
// ends, the engine, loading, the finishing steps and finally the grab inside the event loop.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("pelmora-screenshot"));
    // Set before the root is loaded, so the window is laid out right to left with the Persian
    // locale from its first frame.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    // Parsed only once the application exists, since QGuiApplication::arguments needs it; a bad
    // option therefore stops the run before any font or back end is prepared.
    const Options options = parse(QGuiApplication::arguments());
    // A count of zero loaded fonts stops the run, since the text family set below would not be
    // available.
    if (loadBundledFonts() == 0)
        fail(1, QStringLiteral("the bundled fonts could not be loaded"));
    QGuiApplication::setFont(QFont(QString::fromLatin1(kTextFamily)));

    // Created without a parent and declared before the engine, so it is destroyed after the engine
    // and outlives everything QML does with it.
    Theme theme(nullptr);
    if (options.theme)
        theme.setMode(*options.theme);
    // Still unless PELMORA_REDUCE_MOTION=0 says otherwise: a picture shows
    // every entrance and counter in its final state.
    Motion motion(nullptr);
    // Any value other than exactly "0", including an unset variable, turns the motion override on.
    if (qEnvironmentVariable("PELMORA_REDUCE_MOTION") != QLatin1String("0"))
        motion.setOverride(true);
    // The root shows the sign-in screen or the signed-in page; both run on
    // the real controllers over scripted answers.
    screenshot::ScriptedSignIn signIn;
    signIn.provide();
    // signIn is prepared first because the shell and home below both take its session.
    signIn.goTo(options.signInPlace);
    // The introduction and the welcome, on their real controllers.
    screenshot::ScriptedOnboarding onboarding;
    onboarding.provide();
    // The last two flags come from --onboarding: "intro" gives true and false, "welcome" gives
    // true and true, and "done" gives false twice.
    screenshot::ScriptedShell shell(options.gate, signIn.session(),
                                    options.onboarding != QLatin1String("done"),
                                    options.onboarding == QLatin1String("welcome"));
    shell.provide();
    // The route is handed to the shell before the root exists; nothing checks it here.
    if (!options.route.isEmpty())
        shell.go(options.route);
    screenshot::ScriptedNotifications notifications;
    notifications.provide();
    notifications.goTo(options.notificationsPlace);
    // The home screen: a scripted connection, the registrar and the
    // set-up checklist over scripted answers.
    screenshot::ScriptedHome home(options.connection, options.activation, options.networksPlace,
                                  signIn.session());
    home.provide();
    // The settings screen and the social channels, on their real controllers.
    screenshot::ScriptedSettings settings;
    settings.provide();
    // The history of DNS questions, on its real controller.
    screenshot::ScriptedLogs logs;
    logs.provide();
    logs.goTo(options.logsPlace);
    // The services and content filters, on their real controllers.
    screenshot::ScriptedServices services;
    services.provide();
    services.goTo(options.servicesPlace);
    // The subscription tab, on its real controller.
    screenshot::ScriptedBilling billing;
    billing.provide();
    billing.goTo(options.billingPlace);
    // The checkout, on its real controllers.
    screenshot::ScriptedCheckout checkout;
    checkout.provide();
    checkout.goTo(options.checkoutPlace);
    // The wallet, the top-up sheet and the payment tracker.
    screenshot::ScriptedWallet wallet;
    wallet.provide();
    wallet.goTo(options.walletPlace);
    // The invoice list and the invoice screen, on their real controllers.
    screenshot::ScriptedInvoices invoices;
    invoices.provide();
    invoices.goTo(options.invoicesPlace);
    // The devices screen, on its real controller.
    screenshot::ScriptedDevices devices;
    devices.provide();
    devices.goTo(options.devicesPlace);
    // The support screens, on their real controllers.
    screenshot::ScriptedTickets tickets;
    tickets.provide();
    tickets.goTo(options.ticketsPlace);
    // The referral screen, on its real controller.
    screenshot::ScriptedReferral referral;
    referral.provide();
    referral.goTo(options.referralPlace);
    // The consoles screen, on its real set-up controller and watch.
    screenshot::ScriptedConsoles consoles;
    consoles.provide();
    consoles.goTo(options.consolesPlace);
    // Declared after every scripted back end, so C++ destroys it first and no QML object outlives
    // what it was given.
    QQmlApplicationEngine engine;
    // The modules are compiled in under qrc:/ (Qt 6.4's resource prefix).
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Theme and motion are handed to the engine before load, so the root finds them while it is
    // being created.
    Theme::provide(engine, theme);
    Motion::provide(engine, motion);
    QStringList warnings;
    // Collects every warning for the whole run; the grab callback refuses to save anything if even
    // one arrived.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&warnings](const auto& list) {
        for (const QQmlError& w : list)
            warnings << w.toString();
    });

    // The age of the picture: from before the root exists until the grab, so
    // an upper bound for how long any of its animations has been running.
    QElapsedTimer sinceLoad;
    // Started before load, so elapsedMs covers creating the root and is an upper bound on any
    // animation's age.
    sinceLoad.start();
    engine.load(QUrl(kRootUrl));
    const auto roots = engine.rootObjects();
    // An empty list or a top object that is not a QQuickWindow both end in the failure below with
    // the collected warnings.
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
    if (!window)
        fail(1, QStringLiteral("the root could not be created:\n%1").arg(warnings.join(u'\n')));
    // Runs only with --screen, after the root has been created and before it is sized or shown.
    if (!options.screenUrl.isEmpty() && !showScreen(engine, *window, options.screenUrl))
        fail(1,
             QStringLiteral("could not show %1:\n%2").arg(options.screenUrl, warnings.join(u'\n')));
    // The user's page 1 is passed as 0; a false result means the introduction is not the screen
    // showing.
    if (options.introPage &&
        !screenshot::ScriptedOnboarding::showIntroPage(engine, *window, *options.introPage - 1))
        fail(2, QStringLiteral("--intro-page needs --screen showing the introduction"));
    // These three finish steps run before the window is resized and shown, and the four after
    // show() run once it is visible; each false result is reported as an option needing a screen
    // that is not showing.
    if (!logs.finish(engine, *window))
        fail(2, QStringLiteral("--logs dialog needs --screen showing the history"));
    if (!services.finish(engine, *window))
        fail(2, QStringLiteral("--services picker and premium need the services screen shown"));
    if (!invoices.finish(engine, *window))
        fail(2, QStringLiteral("--invoices dialog needs the invoice screen shown"));
    // Sized before show() so the window appears at the requested size.
    window->resize(options.size);
    window->show();
    if (!home.finish(engine, *window))
        fail(2, QStringLiteral("--networks remove needs the networks screen shown"));
    if (!devices.finish(engine, *window))
        fail(2, QStringLiteral("--devices dialogs need the devices screen shown"));
    if (!tickets.finish(engine, *window))
        fail(2, QStringLiteral("--tickets compose needs the ticket list shown"));
    if (!wallet.finish(engine, *window))
        fail(2, QStringLiteral("--wallet sheets need the wallet screen shown"));

    // grabWhenSettled calls back with the picture once the window has settled; everything after
    // the grab happens inside this callback.
    grabWhenSettled(*window, options.settleMs, [&](const QImage& image) {
        // Read first, so the reported age is measured at the grab rather than after saving or
        // printing.
        const qint64 elapsedMs = sinceLoad.elapsed();
        // Checked before saving, so no picture is written when QML warned at any point in the run.
        if (!warnings.isEmpty())
            fail(1, QStringLiteral("QML reported problems:\n%1").arg(warnings.join(u'\n')));
        // An empty out means --describe alone was asked for; savePicture fills error when it
        // cannot write.
        if (!options.out.isEmpty()) {
            QString error;
            if (!savePicture(image, options.out, &error))
                fail(1, QStringLiteral("could not save %1: %2").arg(options.out, error));
        }
        if (options.describe) {
            const QByteArray json = QJsonDocument(describe(*window, theme, elapsedMs)).toJson();
            // Written as raw bytes with an explicit size and flushed before exit, so the whole
            // JSON reaches stdout.
            std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
            std::fflush(stdout);
        }
        // Ends the event loop, making exec below return 0; every failure above leaves through fail
        // before reaching this.
        QGuiApplication::exit(0);
    });
    // Runs the event loop that draws the window and later calls the grab callback.
    return QGuiApplication::exec();
}
