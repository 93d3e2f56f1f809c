// The installation identifier and the computer's description, worked out
// from a real preferences file and a device-information double.
#include "core/device/device_identity.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "platform/device_info/device_info.h"
#include "tests/support/async_test.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;

namespace {
// Device-information double whose computerName() returns exactly what it was built with; an empty
// optional covers the case where no computer name can be read.
class FixedDeviceInfo final : public DeviceInfo {
public:
    explicit FixedDeviceInfo(std::optional<QString> name)
        : m_name(std::move(name)) {}
    std::optional<QString> computerName() const override { return m_name; }

private:
    std::optional<QString> m_name;
};

// Fifty-nine 'n' then one 'z', so a cut that keeps 59 characters loses the 'z' and a cut that
// keeps 61 picks up an 'x'; only a cut to exactly 60 matches.
const QString kName60 = QString(59, QLatin1Char('n')) + QLatin1Char('z');
} // namespace

class TestDeviceIdentity : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesFile> m_prefs;

private Q_SLOTS:
    // Runs before every row, and the temporary directory is shared by all rows, so the file is
    // deleted first; otherwise an identifier written by one row would be the stored value in the
    // next.
    void init() {
        QFile::remove(m_dir.filePath(QStringLiteral("prefs.json")));
        m_prefs = PreferencesFile::open(m_dir.filePath(QStringLiteral("prefs.json")));
    }

    // Rows pin the length rule for a stored identifier: absent, empty and seven characters are
    // replaced, while eight or more are kept exactly as written, surrounding spaces included.
    void identifier_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("kept");

        QTest::newRow("none") << std::optional<QString>() << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("7 characters") << std::optional<QString>(QStringLiteral("abcdefg")) << false;
        QTest::newRow("8 characters") << std::optional<QString>(QStringLiteral("abcdefgh")) << true;
        QTest::newRow("any text of 8 or more, used as is")
            << std::optional<QString>(QStringLiteral("  Not-A-Uuid  ")) << true;
    }

    void identifier() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, kept);
        // Only rows with a value write the key, so the "none" row loads with nothing stored.
        if (stored)
            m_prefs->setString(PrefKeys::deviceIdentity, *stored);
        const FixedDeviceInfo info(QStringLiteral("PC"));

        const DeviceIdentity first = test::await(DeviceIdentity::load(*m_prefs, info));
        if (kept) {
            QCOMPARE(first.deviceIdHash(), *stored);
        } else {
            // A replaced identifier must be exactly 32 lowercase hex digits; on failure the
            // message prints the value actually produced.
            static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
            QVERIFY2(hex32.match(first.deviceIdHash()).hasMatch(),
                     qPrintable(first.deviceIdHash()));
        }
        // Holds in both branches, so a generated identifier is written back to the preferences as
        // well as returned.
        QCOMPARE(m_prefs->readString(PrefKeys::deviceIdentity), first.deviceIdHash());

        // The identifier survives a restart: a reopened file gives the same identity.
        test::await(m_prefs->flush());
        // Flushing and then opening the same path again checks that the identifier comes back from
        // the saved file, not only from the first object.
        m_prefs = PreferencesFile::open(m_prefs->path());
        const DeviceIdentity again = test::await(DeviceIdentity::load(*m_prefs, info));
        QCOMPARE(again, first);
    }

    void description_data() {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("platform");

        const QString windows = QStringLiteral("windows");
        QTest::newRow("name trimmed")
            << std::optional<QString>(QStringLiteral("  DESKTOP-7Q1 \t"))
            << QStringLiteral("DESKTOP-7Q1") << QStringLiteral("DESKTOP-7Q1") << windows;
        // Two spaces, 60 characters and 20 'x' make 82; trimming leaves 80, and the cut to 60
        // leaves exactly kName60 for both label and model.
        QTest::newRow("80 characters cut to 60")
            << std::optional<QString>(QStringLiteral("  ") + kName60 +
                                      QString(20, QLatin1Char('x')))
            << kName60 << kName60 << windows;
        // A name that is blank after trimming gives a fixed label and an empty model; when no name
        // can be read at all, the label differs, model becomes "windows" and platform "other".
        QTest::newRow("empty name") << std::optional<QString>(QStringLiteral("   "))
                                    << QStringLiteral("رایانهٔ ویندوز") << QString() << windows;
        QTest::newRow("name cannot be read") << std::optional<QString>() << QStringLiteral("دستگاه")
                                             << windows << QStringLiteral("other");
    }

    void description() {
        QFETCH(std::optional<QString>, name);
        const FixedDeviceInfo info(name);
        const DeviceIdentity identity = test::await(DeviceIdentity::load(*m_prefs, info));
        QTEST(identity.label(), "label");
        QTEST(identity.model(), "model");
        QTEST(identity.platform(), "platform");
    }
};

QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "tst_device_identity.moc"
