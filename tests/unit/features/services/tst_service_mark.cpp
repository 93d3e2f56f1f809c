// The service monogram: colour by brand key, glyph key or name hash (the
// hash wraps as a signed 32-bit integer without overflowing), initials that
// never split a character, and the ink of the light theme.
#include "features/services/service_mark.h"

#include <QtTest>

using namespace pelmora;

class TestServiceMark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looks_data() {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("glyph");
        // The brand key is trimmed and matched whatever its case; a brand gives a colour and no
        // glyph, and the initials YO come from the brand rather than from the Persian name.
        QTest::newRow("brand padded, capitals")
            << QVariant(QStringLiteral("  YouTube ")) << QStringLiteral("یوتیوب") << 0xFFFF0000u
            << QStringLiteral("YO") << QString();
        QTest::newRow("brand google")
            << QVariant(QStringLiteral("google")) << QStringLiteral("Google") << 0xFF4285F4u
            << QStringLiteral("GO") << QString();
        // A glyph key gives a glyph and no initials; key matching ignores case (Social), and the
        // glyph name can differ from the key, as social gives group.
        QTest::newRow("glyph tv") << QVariant(QStringLiteral("tv")) << QStringLiteral("TV")
                                  << 0xFF38BDF8u << QString() << QStringLiteral("tv");
        QTest::newRow("glyph social") << QVariant(QStringLiteral("Social")) << QStringLiteral("x")
                                      << 0xFFF472B6u << QString() << QStringLiteral("group");
        // Hash colours: h mod 8 picks the entry. "polygenelubricants" hashes
        // to the smallest 32-bit value, whose magnitude mod 8 is 0.
        QTest::newRow("hash minimum") << QVariant() << QStringLiteral("polygenelubricants")
                                      << 0xFFF472B6u << QStringLiteral("PO") << QString();
        // "ab" = 97 * 31 + 98 = 3105; 3105 mod 8 = 1.
        QTest::newRow("hash small") << QVariant(QStringLiteral("unknown")) << QStringLiteral("ab")
                                    << 0xFFA78BFAu << QStringLiteral("AB") << QString();
        // A colour of 0 means the row leaves colour unchecked, since looks only compares when
        // color is non-zero.
        QTest::newRow("two words") << QVariant() << QStringLiteral("Play Store") << 0u
                                   << QStringLiteral("PS") << QString();
        // tv as a name with no key gets initials, not the tv glyph: glyphs come only from the key.
        QTest::newRow("tv without key")
            << QVariant() << QStringLiteral("tv") << 0u << QStringLiteral("TV") << QString();
        // Empty and blank names both fall back to the Arabic question mark as the initial.
        QTest::newRow("empty") << QVariant() << QString() << 0u << QStringLiteral("؟") << QString();
        QTest::newRow("spaces only")
            << QVariant() << QStringLiteral("   ") << 0u << QStringLiteral("؟") << QString();
        // A character outside the basic plane is two code units: never halved.
        QTest::newRow("surrogate pairs")
            << QVariant() << QStringLiteral("😀bc 🎮de") << 0u << QStringLiteral("😀🎮") << QString();
        // A single word gives two initials; the e with its combining acute counts as one
        // character, capitalised on its base letter, then T.
        QTest::newRow("combining mark") << QVariant() << QStringLiteral("e\u0301tude") << 0u
                                        << QStringLiteral("E\u0301T") << QString();
        // Two words give the first character of each; Persian letters have no case and are kept as
        // they are.
        QTest::newRow("persian") << QVariant() << QStringLiteral("تلویزیون آنلاین") << 0u
                                 << QStringLiteral("تآ") << QString();
    }
    void looks() {
        QFETCH(QVariant, key);
        QFETCH(QString, name);
        QFETCH(quint32, color);
        QFETCH(QString, initials);
        QFETCH(QString, glyph);
        // An invalid QVariant stands for no key at all, which is different from a key string that
        // matches nothing, as in the hash small row.
        const std::optional<QString> iconKey =
            key.isValid() ? std::optional<QString>(key.toString()) : std::nullopt;
        const ServiceMarkLook look = service_mark::lookFor(iconKey, name);
        if (color != 0)
            QCOMPARE(look.color(), color);
        QCOMPARE(look.initials(), initials);
        QCOMPARE(look.glyph(), glyph);
    }

    void hashWrapsLikeSigned32Bits() {
        // The polynomial hash of the existing note, taken over UTF-16 code units, wraps exactly to
        // the 32-bit minimum for this name, and an empty name hashes to 0.
        QCOMPARE(service_mark::nameHash(QStringLiteral("polygenelubricants")),
                 std::numeric_limits<qint32>::min());
        QCOMPARE(service_mark::nameHash(QString()), 0);
        // The same name gets the same colour every time.
        QCOMPARE(service_mark::hashColor(QStringLiteral("Aparat")),
                 service_mark::hashColor(QStringLiteral("Aparat")));
    }

    // Only the light theme changes a colour, and a lighter colour is mixed further toward
    // 0xFF14161A: the pale red channel 0xD1 (209) moves 45 % toward 0x14 (20), 209 − 0.45 × 189 ≈
    // 124, that is 0x7C.
    void ink_data() {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("ink");
        // In the dark theme the colour serves as ink unchanged.
        QTest::newRow("dark keeps") << 0xFFD1D5DBu << true << 0xFFD1D5DBu;
        // Lightness 0.84: 45 % toward 0xFF14161A.
        QTest::newRow("pale darkened") << 0xFFD1D5DBu << false << 0xFF7C7F84u;
        // Lightness 0.61: 15 %.
        QTest::newRow("bright mixed lightly") << 0xFF4285F4u << false << 0xFF3B74D3u;
    }
    void ink() {
        QFETCH(quint32, color);
        QFETCH(bool, dark);
        QFETCH(quint32, ink);
        QCOMPARE(service_mark::inkFor(color, dark), ink);
    }
};

QTEST_GUILESS_MAIN(TestServiceMark)
#include "tst_service_mark.moc"
