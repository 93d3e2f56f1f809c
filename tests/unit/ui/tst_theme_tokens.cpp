// The visual tokens: both palettes role by role, the text-scale clamp, the
// theme QML sees before and after a mode is chosen, the monospace variant
// and the cross-fade between palettes.
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "ui/tokens/app_colors.h"
#include "ui/tokens/theme.h"
#include "ui/tokens/type_scale.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace pelmora;

namespace {

// Looks up a colour role by its property name on AppColors' meta-object, so the table can name
// roles as strings. A name that is not a property reads as an invalid QColor and fails the
// comparison.
QColor roleOf(const AppColors& colors, const char* role) {
    const QMetaObject& meta = AppColors::staticMetaObject;
    return meta.property(meta.indexOfProperty(role)).readOnGadget(&colors).value<QColor>();
}

/// Evaluates `expression` in a QML object importing Pelmora.Tokens.
QVariant fromQml(QQmlEngine& engine, const QByteArray& expression) {
    QQmlComponent component(&engine);
    // The expression becomes the initializer of a var property, so any binding, including a call
    // such as Mono.on(...), can be read back.
    component.setData(
        "import QtQml\nimport Pelmora.Tokens\nQtObject { property var value: " + expression + " }",
        QUrl(QStringLiteral("qrc:/tokens-test.qml")));
    // The created object is owned here and deleted on return, after its value has been copied out.
    std::unique_ptr<QObject> object(component.create());
    // On a compile or create error the message is logged, and an invalid QVariant comes back so
    // the caller's comparison fails.
    if (!object)
        qWarning().noquote() << component.errorString();
    return object ? object->property("value") : QVariant();
}

} // namespace

class ThemeTokensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Colours are 0xAARRGGBB. hairline is translucent, with alpha 0x14 over white in dark and over
    // black in light.
    void palettes_data() {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<uint>("dark");
        QTest::addColumn<uint>("light");
        const QList<std::tuple<const char*, uint, uint>> rows = {
            {"background", 0xFF0A0B0C, 0xFFF6F7F5},    {"surface", 0xFF141517, 0xFFFFFFFF},
            {"surfaceRaised", 0xFF1A1B1E, 0xFFFFFFFF}, {"hairline", 0x14FFFFFF, 0x14000000},
            {"accent", 0xFF53FC18, 0xFF53FC18},        {"accentInk", 0xFF53FC18, 0xFF2C7A0A},
            {"onAccent", 0xFF071000, 0xFF071000},      {"ink", 0xFFFFFFFF, 0xFF14161A},
            {"inkSecondary", 0xFFAAAAAA, 0xFF4E545C},  {"inkMuted", 0xFF6B6E73, 0xFF868C94},
            {"good", 0xFF53FC18, 0xFF2C7A0A},          {"warning", 0xFFFBBF24, 0xFFB45309},
            {"danger", 0xFFEF4444, 0xFFDC2626},        {"info", 0xFF3B82F6, 0xFF1D4ED8},
        };
        for (const auto& [role, dark, light] : rows)
            QTest::newRow(role) << QByteArray(role) << dark << light;
    }
    void palettes() {
        QFETCH(QByteArray, role);
        QFETCH(uint, dark);
        QFETCH(uint, light);
        // rgba() compares alpha too, so a role that differs only in opacity fails.
        QCOMPARE(roleOf(AppColors::dark(), role).rgba(), dark);
        QCOMPARE(roleOf(AppColors::light(), role).rgba(), light);
        // The enum and the property of a role agree.
        const int index = QMetaEnum::fromType<ColorRole>().keyToValue(role.constData());
        QVERIFY(index >= 0);
        QCOMPARE(AppColors::light().rgba(static_cast<ColorRole>(index)), light);
    }

    // The system text factor is clamped to [0.85, 1.35]. Zero and NaN are not treated as factors
    // and become 1.0.
    void textScaleClamp_data() {
        QTest::addColumn<qreal>("system");
        QTest::addColumn<qreal>("rendered");
        QTest::newRow("2.0 renders at the widest") << 2.0 << 1.35;
        QTest::newRow("0.5 renders at the narrowest") << 0.5 << 0.85;
        QTest::newRow("the upper bound itself") << 1.35 << 1.35;
        QTest::newRow("the lower bound itself") << 0.85 << 0.85;
        QTest::newRow("inside the range") << 1.2 << 1.2;
        QTest::newRow("zero is no factor") << 0.0 << 1.0;
        QTest::newRow("not a number is no factor")
            << std::numeric_limits<qreal>::quiet_NaN() << 1.0;
    }
    void textScaleClamp() {
        QFETCH(qreal, system);
        QFETCH(qreal, rendered);
        // The free function and the Theme must clamp alike.
        QCOMPARE(clampTextScale(system), rendered);
        Theme theme(nullptr);
        theme.setSystemTextScale(system);
        QCOMPARE(theme.textScale(), rendered);
        // Sizes scale by the clamped factor: bodySmall at 2.0 is 12.5 × 1.35 = 16.875 px.
        QCOMPARE(theme.text().bodySmall.pixelSize, 12.5 * rendered);
        QCOMPARE(theme.text().displayLarge.pixelSize, 30 * rendered);
    }

    // At scale 1.0 on the dark palette, display and title styles take ink (white), bodySmall takes
    // inkSecondary (0xFFAAAAAA) and labelSmall takes inkMuted (0xFF6B6E73), matching the palette
    // table.
    void typeScale_data() {
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<QRgb>("darkColor");
        QTest::newRow("displayLarge")
            << QByteArray("displayLarge") << 30.0 << 700 << 1.5 << QRgb(0xFFFFFFFF);
        QTest::newRow("titleSmall")
            << QByteArray("titleSmall") << 14.0 << 500 << 1.5 << QRgb(0xFFFFFFFF);
        QTest::newRow("bodySmall")
            << QByteArray("bodySmall") << 12.5 << 400 << 1.5 << QRgb(0xFFAAAAAA);
        QTest::newRow("labelSmall")
            << QByteArray("labelSmall") << 11.5 << 400 << 1.4 << QRgb(0xFF6B6E73);
    }
    void typeScale() {
        QFETCH(QByteArray, style);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFETCH(qreal, lineHeight);
        QFETCH(QRgb, darkColor);
        const TypeScale scale = TypeScale::build(AppColors::dark(), 1.0);
        const QMetaObject& meta = TypeScale::staticMetaObject;
        const auto s = meta.property(meta.indexOfProperty(style.constData()))
                           .readOnGadget(&scale)
                           .value<TextStyle>();
        QCOMPARE(s.family, QStringLiteral("Vazirmatn"));
        QCOMPARE(s.pixelSize, size);
        QCOMPARE(s.weight, weight);
        QCOMPARE(s.lineHeight, lineHeight);
        QCOMPARE(s.color.rgba(), darkColor);
        // font() must carry the weight and family of the style itself, not just the fields.
        QCOMPARE(s.font().weight(), QFont::Weight(weight));
        QCOMPARE(s.font().family(), QStringLiteral("Vazirmatn"));
    }

    // What QML reads as Theme: an engine given no theme, or one whose mode
    // was never chosen, draws in the dark palette.
    void themeSeenByQml_data() {
        // -1 means setMode() is never called.
        QTest::addColumn<bool>("provided");
        QTest::addColumn<int>("mode"); // -1: no mode chosen
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<bool>("dark");
        // Even with no Theme provided, QML still reads the dark palette.
        QTest::newRow("no theme provided") << false << -1 << QRgb(0xFF0A0B0C) << true;
        QTest::newRow("provided, no mode yet") << true << -1 << QRgb(0xFF0A0B0C) << true;
        QTest::newRow("provided, light")
            << true << int(ThemeMode::light) << QRgb(0xFFF6F7F5) << false;
        QTest::newRow("provided, dark") << true << int(ThemeMode::dark) << QRgb(0xFF0A0B0C) << true;
    }
    void themeSeenByQml() {
        QFETCH(bool, provided);
        QFETCH(int, mode);
        QFETCH(QRgb, background);
        QFETCH(bool, dark);
        Theme theme(nullptr);
        if (mode >= 0)
            theme.setMode(static_cast<ThemeMode>(mode));
        QQmlEngine engine;
        // Theme::provide must run before fromQml creates its components.
        if (provided)
            Theme::provide(engine, theme);
        QCOMPARE(fromQml(engine, "Theme.colors.background").value<QColor>().rgba(), background);
        QCOMPARE(fromQml(engine, "Theme.dark").toBool(), dark);
        // The progress colour follows accentInk: 0xFF53FC18 on dark and 0xFF2C7A0A on light.
        QCOMPARE(fromQml(engine, "Theme.controls.progress.color").value<QColor>(),
                 dark ? QColor(0xFF53FC18) : QColor(0xFF2C7A0A));
    }

    void monospace() {
        const TextStyle body = TypeScale::build(AppColors::dark(), 1.0).bodyMedium;
        // Mono::on changes only the family and fallbacks. Size, weight and colour stay those of
        // the body style.
        const TextStyle mono = Mono::on(body);
        const QStringList fallbacks = {QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                                       QStringLiteral("Roboto Mono"),
                                       QStringLiteral("DejaVu Sans Mono")};
        QCOMPARE(mono.family, QStringLiteral("monospace"));
        QCOMPARE(mono.fallbackFamilies, fallbacks);
        // The font's family list is the primary family followed by the fallbacks, in order.
        QCOMPARE(mono.font().families(), QStringList{QStringLiteral("monospace")} + fallbacks);
        QCOMPARE(mono.pixelSize, body.pixelSize);
        QCOMPARE(mono.weight, body.weight);
        QCOMPARE(mono.color, body.color);

        // A fresh engine with nothing provided still resolves Mono and Theme, at scale 1, where
        // bodySmall is 12.5 px.
        QQmlEngine engine;
        QCOMPARE(fromQml(engine, "Mono.on(Theme.text.bodySmall).family").toString(),
                 QStringLiteral("monospace"));
        QCOMPARE(fromQml(engine, "Mono.on(Theme.text.bodySmall).pixelSize").toReal(), 12.5);
    }

    void mix_data() {
        QTest::addColumn<qreal>("t");
        QTest::newRow("start") << 0.0;
        QTest::newRow("midway") << 0.5;
        QTest::newRow("end") << 1.0;
    }
    void mix() {
        QFETCH(qreal, t);
        const AppColors from = AppColors::dark();
        const AppColors to = AppColors::light();
        const AppColors mixed = AppColors::mix(from, to, t);
        // Every role index from 0 to kColorRoleCount − 1 is checked, so a role missing from mix()
        // would show here.
        for (int i = 0; i < kColorRoleCount; ++i) {
            const auto role = static_cast<ColorRole>(i);
            const QRgb a = from.rgba(role), b = to.rgba(role), m = mixed.rgba(role);
            using Channel = int (*)(QRgb);
            for (Channel channel :
                 {Channel(qRed), Channel(qGreen), Channel(qBlue), Channel(qAlpha)}) {
                // Each channel is expected to be linear in t, and 0.5 allows for rounding to an
                // integer. Background red runs from 0x0A (10) to 0xF6 (246), so at t = 0.5 it must
                // be 128.
                const qreal expected = channel(a) + (channel(b) - channel(a)) * t;
                QVERIFY2(std::abs(channel(m) - expected) <= 0.5,
                         qPrintable(QStringLiteral("role %1 at %2").arg(i).arg(t)));
            }
        }
    }

    // A mode change after the first cross-fades linearly over 200 ms: the
    // colours pass through values between the palettes and end exactly on
    // the target.
    void crossFade() {
        Theme theme(nullptr);
        // The first mode set takes effect at once, with no fade.
        theme.setMode(ThemeMode::dark);
        QCOMPARE(theme.colors(), AppColors::dark());
        QList<QRgb> backgrounds;
        connect(&theme, &Theme::colorsChanged, this,
                [&] { backgrounds << theme.colors().background().rgba(); });
        QElapsedTimer clock;
        clock.start();
        // isDark changes at once, while the colours take the fade to follow.
        theme.setMode(ThemeMode::light);
        QVERIFY(!theme.isDark());
        // This waits until the colours land exactly on the light palette. The elapsed check then
        // shows the switch was not immediate, allowing 20 ms of timer slack.
        QTRY_COMPARE(theme.colors(), AppColors::light());
        QVERIFY(clock.elapsed() >= Theme::kCrossFadeMs - 20);
        // Text and controls are rebuilt from the final palette: light ink 0xFF14161A and the white
        // card fill.
        QCOMPARE(theme.text().bodyMedium.color, QColor(0xFF14161A));
        QCOMPARE(theme.controls().card.fill, QColor(0xFFFFFFFF));
        // A background whose red lies strictly between dark 0x0A and light 0xF6 proves that
        // intermediate colours were emitted.
        const auto between = [](QRgb c) { return qRed(c) > 0x0A && qRed(c) < 0xF6; };
        QVERIFY2(std::any_of(backgrounds.begin(), backgrounds.end(), between),
                 "no colour between the palettes was shown");
        QCOMPARE(backgrounds.last(), QRgb(0xFFF6F7F5));
    }

    void crossFadeOffSwitchesAtOnce() {
        Theme theme(nullptr);
        theme.setMode(ThemeMode::light);
        // A duration of 0 turns the fade off, so the next mode change applies fully without
        // waiting.
        theme.setCrossFadeDuration(0);
        theme.setMode(ThemeMode::dark);
        QCOMPARE(theme.colors(), AppColors::dark());
    }

    // Only system mode reads the desktop palette's Window colour: 0x20 grey means dark and 0xEF
    // grey means light. Explicit modes ignore it.
    void systemMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("platformWindow");
        QTest::addColumn<bool>("dark");
        QTest::newRow("system on a dark desktop")
            << int(ThemeMode::system) << QColor(0x20, 0x20, 0x20) << true;
        QTest::newRow("system on a light desktop")
            << int(ThemeMode::system) << QColor(0xEF, 0xEF, 0xEF) << false;
        QTest::newRow("light whatever the desktop")
            << int(ThemeMode::light) << QColor(0x20, 0x20, 0x20) << false;
        QTest::newRow("dark whatever the desktop")
            << int(ThemeMode::dark) << QColor(0xEF, 0xEF, 0xEF) << true;
    }
    void systemMode() {
        QFETCH(int, mode);
        QFETCH(QColor, platformWindow);
        QFETCH(bool, dark);
        QPalette platform;
        platform.setColor(QPalette::Window, platformWindow);
        // brightnessFor takes the palette as an argument, so no real desktop setting is involved.
        QCOMPARE(Theme::brightnessFor(static_cast<ThemeMode>(mode), platform) == Brightness::Dark,
                 dark);
    }

    void followsThePreference() {
        QTemporaryDir dir;
        // The preferences file lives in a temporary directory, so the test never touches real
        // settings.
        const auto file = PreferencesFile::open(dir.filePath(QStringLiteral("prefs.json")));
        PreferencesController preferences{PreferencesStore(*file)};
        preferences.setThemeMode(ThemeMode::light);
        QQmlEngine engine;
        // bindTheme ties the engine's Theme to the preference. A later setThemeMode switches
        // isDark at once, and the colours arrive after the fade, hence QTRY_COMPARE.
        Theme& theme = bindTheme(engine, preferences);
        QCOMPARE(fromQml(engine, "Theme.colors.background").value<QColor>(), QColor(0xFFF6F7F5));
        preferences.setThemeMode(ThemeMode::dark);
        QVERIFY(theme.isDark());
        QTRY_COMPARE(theme.colors(), AppColors::dark());
        QCOMPARE(fromQml(engine, "Theme.colors.background").value<QColor>(), QColor(0xFF0A0B0C));
    }
};

// QTEST_MAIN, not the GUI-less variant, because fonts, palettes and QML engines are used here.
QTEST_MAIN(ThemeTokensTest)
#include "tst_theme_tokens.moc"
