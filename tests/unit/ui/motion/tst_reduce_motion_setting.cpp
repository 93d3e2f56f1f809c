// The GNOME reading of the reduce-motion setting: what gsettings prints,
// and the whole run against a stand-in gsettings program.
#include "platform/reduce_motion/gsettings_reduce_motion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelmora;

class TstReduceMotionSetting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only an exact lowercase true or false, after trimming whitespace including \r\n, is read. A
    // typed variant, an error message, a capitalised word or more than one line gives no value.
    void parsesBooleans_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::newRow("true") << QByteArray("true\n") << std::optional<bool>(true);
        QTest::newRow("false") << QByteArray("false\n") << std::optional<bool>(false);
        QTest::newRow("padded") << QByteArray("  false \r\n") << std::optional<bool>(false);
        QTest::newRow("empty") << QByteArray() << std::optional<bool>();
        QTest::newRow("capitalised") << QByteArray("False\n") << std::optional<bool>();
        QTest::newRow("typed variant") << QByteArray("@b false\n") << std::optional<bool>();
        QTest::newRow("missing schema")
            << QByteArray("No such schema \xE2\x80\x9Corg.gnome.desktop.interface\xE2\x80\x9D\n")
            << std::optional<bool>();
        QTest::newRow("two values") << QByteArray("false\ntrue\n") << std::optional<bool>();
    }
    void parsesBooleans() {
        QFETCH(QByteArray, output);
        QFETCH(std::optional<bool>, expected);
        QCOMPARE(parseGsettingsBoolean(output), expected);
    }

#ifdef Q_OS_UNIX
    // A stand-in gsettings: answers `script` to exactly the question the
    // setting must ask, and fails on any other.
    void readsTheDesktopSetting_data() {
        // reduce is the expected result: animations disabled means motion is reduced. Every
        // failure reads as false.
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("reduce");
        QTest::newRow("animations off") << QByteArray("echo false") << true;
        QTest::newRow("animations on") << QByteArray("echo true") << false;
        // The run fails even though false is printed, and the answer of a failed run is ignored.
        QTest::newRow("failed run") << QByteArray("echo false; exit 1") << false;
        QTest::newRow("unreadable answer") << QByteArray("echo maybe") << false;
        // Only standard output is read; the same word on stderr counts as no answer.
        QTest::newRow("answer on stderr only") << QByteArray("echo false >&2") << false;
        // The script prints nothing, so there is no answer to read and the result is false.
        QTest::newRow("hangs") << QByteArray("exec sleep 30") << false;
    }
    void readsTheDesktopSetting() {
        QFETCH(QByteArray, script);
        QFETCH(bool, reduce);
        // The temporary directory, with the script in it, is deleted when the test ends.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("gsettings"));
        QFile program(path);
        QVERIFY(program.open(QIODevice::WriteOnly));
        // The script exits 2 unless its arguments are exactly the one query expected, so asking a
        // different key or schema shows up as a failed run and false.
        program.write("#!/bin/sh\n"
                      "[ \"$*\" = \"get org.gnome.desktop.interface enable-animations\" ] "
                      "|| exit 2\n" +
                      script + "\n");
        program.close();
        // The owner must be able to execute the file for it to run as a program.
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QCOMPARE(GsettingsReduceMotion(path).reduceMotion(), reduce);
    }
#endif

    void withoutTheProgramTheSystemSaysNothing() {
        // A program that cannot be started gives false, not an error.
        QVERIFY(!GsettingsReduceMotion(QStringLiteral("/nonexistent/gsettings")).reduceMotion());
    }
};

QTEST_GUILESS_MAIN(TstReduceMotionSetting)
#include "tst_reduce_motion_setting.moc"
