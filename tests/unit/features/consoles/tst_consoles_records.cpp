// The console set-up and check as the service sends them, and what the
// screen makes of them: the readers' defaults and refusals, the direction
// of a menu step, the age texts, the window's minutes, the device chosen
// and the one-field sentence, and the check card's verdict, figures,
// evidence and action.
#include "features/consoles/console_check.h"
#include "features/consoles/console_page.h"
#include "features/consoles/console_setup.h"
#include "features/consoles/console_wording.h"
#include "tests/support/json_text.h"

#include <QtTest>

using namespace pelmora;
using test::failsUnreadable;
using test::jsonObject;

namespace {

// A set-up reply with a bare number between its two device objects and another among the general
// notes, so the readers must skip items of the wrong kind. The first device leaves out
// accepts_secondary and note to show the defaults; the second sets accepts_secondary to false and
// carries a note.
const QByteArray kSetup =
    "{'primary_dns':'198.51.100.53','secondary_dns':'198.51.100.54',"
    "'devices':[{'id':'ps5','name':'PlayStation 5','steps':['تنظیمات','Network']},"
    "7,"
    "{'id':'tv','name':'Samsung TV','steps':['Settings'],'accepts_secondary':false,"
    "'note':'بعد از ذخیره تلویزیون را خاموش و روشن کنید.'}],"
    "'general_notes':['نکتهٔ یک',3,'نکتهٔ دو'],"
    "'cgnat':{'title':'پشت CGNAT','message':'ثبت ممکن نیست.'}}";

// Parsed afresh for each test; chosenDevice and stepsAreNumberedInWesternDigits build pages from
// it, so changing kSetup changes their expected names, flags and step counts.
ConsoleSetup setup() {
    return ConsoleSetup::fromJson(jsonObject(kSetup));
}

} // namespace

// Each private slot is run as a test, and a slot whose name ends in _data fills the rows that the
// slot of the same name is then run once for, reading each column with QFETCH or QTEST.
class ConsolesRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheSetup() {
        const ConsoleSetup read = setup();
        QCOMPARE(read.primaryDns(), QStringLiteral("198.51.100.53"));
        QCOMPARE(read.devices().size(), 2); // the number is skipped
        QCOMPARE(read.devices().at(0).steps(),
                 QStringList({QStringLiteral("تنظیمات"), QStringLiteral("Network")}));
        // The first device has no accepts_secondary field, so true here is the default.
        QVERIFY(read.devices().at(0).acceptsSecondary());
        QVERIFY(!read.devices().at(0).note());
        QVERIFY(!read.devices().at(1).acceptsSecondary());
        // The 3 between the two note texts is dropped, leaving two notes.
        QCOMPARE(read.generalNotes().size(), 2);
        QCOMPARE(read.cgnat().title(), QStringLiteral("پشت CGNAT"));
    }

    // An empty object and a cgnat that is not an object are still read, with defaults. Only a JSON
    // false refuses a second address, so the text 'false' keeps the default true. A wrong type for
    // an address or a device name makes the whole reply unreadable.
    void setupDefaultsAndRefusals_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("acceptsSecondary");
        QTest::newRow("empty") << QByteArray("{}") << false << true;
        QTest::newRow("cgnat not an object") << QByteArray("{'cgnat':'x'}") << false << true;
        QTest::newRow("only false refuses a second")
            << QByteArray("{'devices':[{'id':'a','accepts_secondary':'false'}]}") << false << true;
        QTest::newRow("false") << QByteArray("{'devices':[{'id':'a','accepts_secondary':false}]}")
                               << false << false;
        QTest::newRow("address of another type") << QByteArray("{'primary_dns':5}") << true << true;
        QTest::newRow("device name of another type")
            << QByteArray("{'devices':[{'name':['x']}]}") << true << true;
    }
    void setupDefaultsAndRefusals() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, unreadable);
        QFETCH(bool, acceptsSecondary);
        const QJsonObject object = jsonObject(reply);
        // failsUnreadable runs the read inside the lambda and reports whether it was refused; the
        // read is repeated below only for readable rows, as a refused one gives no value to
        // inspect.
        const bool refused = failsUnreadable([&] { ConsoleSetup::fromJson(object); });
        QCOMPARE(refused, unreadable);
        if (!unreadable) {
            const ConsoleSetup read = ConsoleSetup::fromJson(object);
            // deviceOrFirst with no id takes the first device; in the "empty" and "cgnat not an
            // object" rows there is none, and the empty device still accepts a second address.
            QCOMPARE(read.deviceOrFirst(std::nullopt).acceptsSecondary(), acceptsSecondary);
            // None of the rows has a cgnat object, so the notice equals a default-constructed one.
            QCOMPARE(read.cgnat(), ConsoleNotice());
        }
    }

    // Names are matched exactly: 'Serving' in another case gives unknown and the unrecognised
    // 'help' gives none, the same as when both fields are missing. States and actions are compared
    // as ints.
    void readsTheCheck_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("action");
        using S = ConsoleCheckState;
        using A = ConsoleCheckAction;
        QTest::newRow("serving") << QByteArray("{'state':'serving','action':'none'}")
                                 << int(S::serving) << int(A::none);
        QTest::newRow("register") << QByteArray("{'state':'elsewhere','action':'register'}")
                                  << int(S::elsewhere) << int(A::register_);
        QTest::newRow("services") << QByteArray("{'state':'unserved','action':'services'}")
                                  << int(S::unserved) << int(A::services);
        QTest::newRow("unknown names")
            << QByteArray("{'state':'Serving','action':'help'}") << int(S::unknown) << int(A::none);
        QTest::newRow("missing") << QByteArray("{}") << int(S::unknown) << int(A::none);
    }
    void readsTheCheck() {
        QFETCH(QByteArray, reply);
        QFETCH(int, state);
        QFETCH(int, action);
        const ConsoleCheck read = ConsoleCheck::fromJson(jsonObject(reply));
        QCOMPARE(int(read.state()), state);
        QCOMPARE(int(read.action()), action);
    }

    // Unlike an unknown name, a value of the wrong JSON type refuses the whole check, even in the
    // evidence text the row calls unused.
    void checkRefusesValuesOfAnotherType_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("queries as text") << QByteArray("{'queries':'5'}");
        QTest::newRow("window as text") << QByteArray("{'window_seconds':'600'}");
        QTest::newRow("evidence domain as number") << QByteArray("{'evidence':[{'domain':1}]}");
        QTest::newRow("unused evidence text as number") << QByteArray("{'evidence':[{'kind':1}]}");
    }
    void checkRefusesValuesOfAnotherType() {
        QFETCH(QByteArray, reply);
        const QJsonObject object = jsonObject(reply);
        QVERIFY(failsUnreadable([&] { ConsoleCheck::fromJson(object); }));
    }

    // The direction follows the first strong letter: Persian, Hebrew or an Arabic presentation
    // form gives right to left, a Latin letter gives left to right. Western and Persian digits,
    // punctuation and the surrogate pair before Latin do not decide it, and a step with no letter,
    // the empty one included, counts as right to left.
    void stepDirection_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Persian with Latin menu names")
            << QStringLiteral("به Settings و بعد Network بروید") << true;
        QTest::newRow("a Latin word first") << QStringLiteral("Settings را باز کنید") << false;
        QTest::newRow("digits then Latin") << QStringLiteral("1. Open Settings") << false;
        QTest::newRow("digits and punctuation only") << QStringLiteral("1.1.1.1 / 8.8.8.8") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("Hebrew") << QStringLiteral("\u05D0 Settings") << true;
        QTest::newRow("Arabic presentation form") << QStringLiteral("\uFEFB Settings") << true;
        QTest::newRow("a pair of surrogates, then Latin")
            << QStringLiteral("\U0001F3AE Settings") << false;
        QTest::newRow("Persian digits are not letters")
            << QStringLiteral("\u06F1 Settings") << true;
    }
    void stepDirection() {
        QFETCH(QString, step);
        QFETCH(bool, rightToLeft);
        QCOMPARE(ConsoleWording::stepIsRightToLeft(step), rightToLeft);
    }

    // Below zero reads as now, the same as zero. Under 60 the count is in seconds and from 60 in
    // whole minutes, truncated: 3599 s is 59 minutes, not 60. The counts are written in Persian
    // digits.
    void ages_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("همین الان");
        QTest::newRow("below zero") << qint64(-4) << QStringLiteral("همین الان");
        QTest::newRow("1") << qint64(1) << QStringLiteral("۱ ثانیه پیش");
        QTest::newRow("59") << qint64(59) << QStringLiteral("۵۹ ثانیه پیش");
        QTest::newRow("60") << qint64(60) << QStringLiteral("۱ دقیقه پیش");
        QTest::newRow("3599") << qint64(3599) << QStringLiteral("۵۹ دقیقه پیش");
    }
    void ages() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ConsoleWording::ageText(seconds), text);
    }

    // No age at all gives an empty text, not the text for now.
    void noAgeIsEmpty() { QCOMPARE(ConsoleWording::ageText(std::nullopt), QString()); }

    // Seconds round to the nearest minute with half a minute going up: 90 s is 1.5 minutes and
    // gives 2, 89 s gives 1, 29 s gives 0.
    void windowMinutes_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("minutes");
        QTest::newRow("90 is 2") << qint64(90) << qint64(2);
        QTest::newRow("89 is 1") << qint64(89) << qint64(1);
        QTest::newRow("600 is 10") << qint64(600) << qint64(10);
        QTest::newRow("29 is 0") << qint64(29) << qint64(0);
        QTest::newRow("0") << qint64(0) << qint64(0);
    }
    void windowMinutes() {
        QFETCH(qint64, seconds);
        QFETCH(qint64, minutes);
        QCOMPARE(ConsoleWording::windowMinutes(seconds), minutes);
    }

    void chosenDevice_data() {
        QTest::addColumn<QVariant>("chosen"); // a text, or invalid for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("oneField");
        QTest::newRow("nothing chosen: the first") << QVariant() << "PlayStation 5" << false;
        QTest::newRow("the TV") << QVariant(QStringLiteral("tv")) << "Samsung TV" << true;
        // An id that is not in the set-up falls back to the first device, the same as no choice.
        QTest::newRow("an id gone: the first")
            << QVariant(QStringLiteral("xbox")) << "PlayStation 5" << false;
    }
    void chosenDevice() {
        QFETCH(QVariant, chosen);
        QFETCH(QString, shown);
        QFETCH(bool, oneField);
        const std::optional<QString> id =
            chosen.isValid() ? std::optional<QString>(chosen.toString()) : std::nullopt;
        const ConsoleSetupPage page = ConsoleSetupPage::of(setup(), id);
        QCOMPARE(page.stepsTitle(), QStringLiteral("مسیر منو در ") + shown);
        // Only the device that refuses a second address gets the one-field sentence and the note,
        // so both follow oneField.
        QCOMPARE(page.acceptsSecondary(), !oneField);
        QCOMPARE(page.oneFieldText(),
                 oneField ? shown + QStringLiteral(" فقط یک خانهٔ DNS دارد، پس آدرس دوم جایی "
                                                   "برای وارد شدن ندارد.")
                          : QString());
        // Exactly one chip is selected, the one named in the title, also when the choice fell back
        // to the first device.
        int selected = 0;
        for (const ConsoleChip& chip : page.chips()) {
            selected += chip.selected() ? 1 : 0;
            QCOMPARE(chip.selected(), chip.name() == shown);
        }
        QCOMPARE(selected, 1);
        QCOMPARE(page.note().isValid(), oneField);
    }

    // A set-up with no devices gives no chips and no steps, and the empty device accepts a second
    // address.
    void noDevicesIsTheEmptyDevice() {
        const ConsoleSetupPage page = ConsoleSetupPage::of(ConsoleSetup(), std::nullopt);
        QVERIFY(page.chips().isEmpty());
        QVERIFY(page.steps().isEmpty());
        QVERIFY(page.acceptsSecondary());
    }

    void stepsAreNumberedInWesternDigits() {
        const ConsoleSetupPage page = ConsoleSetupPage::of(setup(), std::nullopt);
        QCOMPARE(page.steps().size(), 2);
        // Step numbers are Western digits although ages and figures use Persian ones.
        QCOMPARE(page.steps().at(1).number(), QStringLiteral("2"));
        // The first step of the first device is Persian, so right to left; the second starts with
        // a Latin word.
        QVERIFY(page.steps().at(0).rightToLeft());
        QVERIFY(!page.steps().at(1).rightToLeft());
    }

    void checkPage() {
        const ConsoleCheck check = ConsoleCheck::fromJson(jsonObject(
            "{'state':'serving','title':'t','message':'m','action':'services','window_seconds':90,"
            "'watching':['198.51.100.24','198.51.100.25'],'browsing_elsewhere':true,"
            "'queries':12,'served':1,'last_seen_seconds':75,"
            "'evidence':[{'domain':'psn.playstation.net','group_label':'کنسول',"
            "'response_label':'پاسخ از پلمورا','console':true,'age_seconds':5}]}"));
        const ConsoleCheckPage page = ConsoleCheckPage::of(check);
        QVERIFY(page.shown());
        // A serving check is highlighted with the good tone; none of the states in
        // checkPageByState is highlighted.
        QVERIFY(page.highlighted());
        QCOMPARE(page.tone(), ConsoleTone::good);
        QCOMPARE(page.icon(), QStringLiteral("verified"));
        QCOMPARE(page.watchingText(), QStringLiteral("198.51.100.24، 198.51.100.25"));
        // The reply has no current address, so a dash is shown.
        QCOMPARE(page.currentIpText(), QStringLiteral("—"));
        QVERIFY(!page.nextStep().isValid());
        // window_seconds 90 rounds to 2 minutes in the first label; with one query served the
        // second figure is marked good; last_seen_seconds 75 becomes one minute ago, truncated.
        QCOMPARE(
            page.figures(),
            QList<ConsoleFigure>({
                ConsoleFigure(QStringLiteral("درخواست‌های ۲ دقیقهٔ گذشته"),
                              QStringLiteral("۱۲"), false),
                ConsoleFigure(QStringLiteral("از مسیر پلمورا"), QStringLiteral("۱"), true),
                ConsoleFigure(QStringLiteral("آخرین درخواست"), QStringLiteral("۱ دقیقه پیش"),
                              false),
            }));
        // The detail joins the group label and the response label with a dash.
        QCOMPARE(page.evidence().at(0).detail(), QStringLiteral("کنسول — پاسخ از پلمورا"));
        QCOMPARE(page.evidence().at(0).age(), QStringLiteral("۵ ثانیه پیش"));
        QCOMPARE(page.actionLabel(), QStringLiteral("فهرست سرویس‌ها"));
        QCOMPARE(page.actionRoute(), QStringLiteral("/services"));
    }

    // Every row has the action register and nothing served. Only unregistered hides the card; the
    // unrecognised 'later' is shown with the help icon and the muted tone.
    void checkPageByState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("tone");
        QTest::newRow("unregistered")
            << "unregistered" << false << "help" << int(ConsoleTone::muted);
        QTest::newRow("elsewhere") << "elsewhere" << true << "alt_route" << int(ConsoleTone::info);
        QTest::newRow("silent") << "silent" << true << "wifi_off" << int(ConsoleTone::warning);
        QTest::newRow("unserved") << "unserved" << true << "error" << int(ConsoleTone::warning);
        QTest::newRow("stalled") << "stalled" << true << "monitor_heart" << int(ConsoleTone::muted);
        QTest::newRow("unknown") << "later" << true << "help" << int(ConsoleTone::muted);
    }
    void checkPageByState() {
        QFETCH(QString, state);
        QFETCH(bool, shown);
        QFETCH(QString, icon);
        QFETCH(int, tone);
        const ConsoleCheckPage page = ConsoleCheckPage::of(ConsoleCheck::fromJson(
            QJsonObject{{QStringLiteral("state"), state},
                        {QStringLiteral("action"), QStringLiteral("register")},
                        {QStringLiteral("served"), 0}}));
        QCOMPARE(page.shown(), shown);
        QVERIFY(!page.highlighted());
        if (shown)
            QCOMPARE(page.icon(), icon);
        QCOMPARE(int(page.tone()), tone);
        // With nothing served the served figure is never marked good.
        QVERIFY(!page.figures().at(1).good());
        QCOMPARE(page.figures().size(), 2); // no last request: no figure for it
        // The register action routes to the account addresses whatever the state.
        QCOMPARE(page.actionRoute(), QStringLiteral("/account/addresses"));
    }
};

// Runs the test object under a QCoreApplication, as no widgets are needed.
QTEST_GUILESS_MAIN(ConsolesRecordsTest)
#include "tst_consoles_records.moc"
