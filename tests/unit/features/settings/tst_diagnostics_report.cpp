// The diagnostics card's words: the report line for line (a fresh start,
// and a failed engine with a listening address, a tunnel error and a crash
// record), and the phase and fault names and labels, held against the
// engine's own enumerations.
#include "core/dns/engine_fault.h"
#include "features/connection/connection_phase.h"
#include "features/settings/diagnostics_labels.h"
#include "features/settings/diagnostics_report.h"

#include <QMetaEnum>
#include <QtTest>

using namespace pelmora;

class TstDiagnosticsReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh start writes exactly six lines. An absent fault and an absent resolver both read
    // "none", and the OS version is prefixed with "windows". No listening, detail or crash lines
    // appear. The report ends with a newline, which is why split leaves a final empty string.
    void freshStart() {
        const QString report = diagnosticsReport(DiagnosticsInputs{
            .phase = QStringLiteral("off"),
            .fault = std::nullopt,
            .dohHost = std::nullopt,
            .osVersion = QStringLiteral("10.0.22631"),
            .appVersion = QStringLiteral("1.4.0+52"),
            .channel = QStringLiteral("direct"),
            .listeningAddress = std::nullopt,
            .lastError = std::nullopt,
            .crashRecord = std::nullopt,
        });
        QCOMPARE(report.split(u'\n'), (QStringList{
                                          QStringLiteral("phase: off"),
                                          QStringLiteral("fault: none"),
                                          QStringLiteral("resolver: none"),
                                          QStringLiteral("platform: windows 10.0.22631"),
                                          QStringLiteral("version: 1.4.0+52"),
                                          QStringLiteral("channel: direct"),
                                          QString(),
                                      }));
    }

    // Optional lines follow the fixed six in order: listening, then detail, then the crash record
    // after a separator. Port 53 is appended to the listening address. The crash record's own
    // newlines become separate lines.
    void failedWithEverything() {
        const QString report = diagnosticsReport(DiagnosticsInputs{
            .phase = QStringLiteral("failed"),
            .fault = QStringLiteral("portInUse"),
            .dohHost = QStringLiteral("doh.pelmora.example"),
            .osVersion = QStringLiteral("10.0.19045"),
            // Persian digits in the version are written back in Western ones.
            .appVersion = QStringLiteral("۱.۴.۰+۵۲"),
            .channel = QStringLiteral("direct"),
            .listeningAddress = QStringLiteral("127.0.0.2"),
            .lastError = QStringLiteral("port 53 is held by svchost"),
            .crashRecord = QStringLiteral("app error at 2026-01-02T03:04:05.678\nboom\n#0 main"),
        });
        QCOMPARE(report.split(u'\n'), (QStringList{
                                          QStringLiteral("phase: failed"),
                                          QStringLiteral("fault: portInUse"),
                                          QStringLiteral("resolver: doh.pelmora.example"),
                                          QStringLiteral("platform: windows 10.0.19045"),
                                          QStringLiteral("version: 1.4.0+52"),
                                          QStringLiteral("channel: direct"),
                                          QStringLiteral("listening: 127.0.0.2:53"),
                                          QStringLiteral("detail: port 53 is held by svchost"),
                                          QStringLiteral("--- last fault ---"),
                                          QStringLiteral("app error at 2026-01-02T03:04:05.678"),
                                          QStringLiteral("boom"),
                                          QStringLiteral("#0 main"),
                                          QString(),
                                      }));
    }

    // A diagnosis pair adds a kind line and an advice line right after the detail line. With no
    // crash record, these two and the trailing empty string end the report.
    void aResolverCheckAddsItsKindAndTheAdviceShown() {
        const QString advice = QStringLiteral("اینترنت وصل است، اما سرور پلمورا در دسترس نیست.");
        // The designated initializers follow the member order, with .diagnosis between lastError
        // and crashRecord. The other tests leave it out, so it keeps its default and adds no
        // lines.
        const QString report = diagnosticsReport(DiagnosticsInputs{
            .phase = QStringLiteral("connected"),
            .fault = std::nullopt,
            .dohHost = QStringLiteral("doh.pelmora.example"),
            .osVersion = QStringLiteral("10.0.19045"),
            .appVersion = QStringLiteral("1.4.0+52"),
            .channel = QStringLiteral("direct"),
            .listeningAddress = QStringLiteral("127.0.0.1"),
            .lastError = QStringLiteral("no answers from the resolver; check: 203.0.113.7:443: "
                                        "no TCP connection within 4000 ms"),
            .diagnosis = std::pair{QStringLiteral("portUnreachable"), advice},
            .crashRecord = std::nullopt,
        });
        const QStringList lines = report.split(u'\n');
        const qsizetype detail = lines.indexOf(
            QStringLiteral("detail: no answers from the resolver; check: 203.0.113.7:443: no TCP "
                           "connection within 4000 ms"));
        // indexOf gives -1 when the line is missing, so requiring a value above 0 checks both that
        // the detail line is present and that it is not first.
        QVERIFY(detail > 0);
        QCOMPARE(lines.mid(detail + 1),
                 (QStringList{QStringLiteral("diagnosis: portUnreachable"),
                              QStringLiteral("advice: ") + advice, QString()}));
    }

    // Rows carry the phase as its integer position, because the label functions take an int.
    void phases_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::newRow("off") << int(ConnectionPhase::off) << QStringLiteral("خاموش");
        QTest::newRow("enrolling") << int(ConnectionPhase::enrolling)
                                   << QStringLiteral("در حال آماده‌سازی");
        QTest::newRow("awaitingPermission")
            << int(ConnectionPhase::awaitingPermission) << QStringLiteral("در انتظار اجازه");
        QTest::newRow("starting") << int(ConnectionPhase::starting)
                                  << QStringLiteral("در حال اتصال");
        QTest::newRow("connected") << int(ConnectionPhase::connected) << QStringLiteral("وصل");
        QTest::newRow("stopping") << int(ConnectionPhase::stopping) << QStringLiteral("در حال قطع");
        QTest::newRow("failed") << int(ConnectionPhase::failed) << QStringLiteral("ناموفق");
    }
    void phases() {
        QFETCH(int, position);
        QFETCH(QString, label);
        // The report's name is the engine's own enumeration name.
        const QMetaEnum phases = QMetaEnum::fromType<ConnectionPhase>();
        QCOMPARE(DiagnosticsLabels::phaseName(position),
                 QString::fromLatin1(phases.valueToKey(position)));
        QCOMPARE(DiagnosticsLabels::phaseLabel(position), label);
    }

    void everyPhaseIsNamed() {
        // The label table's count must match the number of enumerators. Positions at the count or
        // below zero have no name.
        QCOMPARE(QMetaEnum::fromType<ConnectionPhase>().keyCount(), DiagnosticsLabels::kPhaseCount);
        QCOMPARE(DiagnosticsLabels::phaseName(DiagnosticsLabels::kPhaseCount), std::nullopt);
        QCOMPARE(DiagnosticsLabels::phaseName(-1), std::nullopt);
    }

    void faults_data() {
        // An EngineFault column needs the type to be known to Qt's meta-type system for QTest to
        // store and fetch it.
        QTest::addColumn<EngineFault>("fault");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("permissionRefused")
            << EngineFault::permissionRefused << QStringLiteral("permissionRefused")
            << QStringLiteral("اجازه داده نشد");
        QTest::newRow("notEnrolled") << EngineFault::notEnrolled << QStringLiteral("notEnrolled")
                                     << QStringLiteral("دستگاه ثبت نشد");
        QTest::newRow("tokenRejected")
            << EngineFault::tokenRejected << QStringLiteral("tokenRejected")
            << QStringLiteral("نشانی نامعتبر");
        QTest::newRow("resolverUnreachable")
            << EngineFault::resolverUnreachable << QStringLiteral("resolverUnreachable")
            << QStringLiteral("سرور پاسخ نداد");
        QTest::newRow("portInUse") << EngineFault::portInUse << QStringLiteral("portInUse")
                                   << QStringLiteral("پورت DNS اشغال است");
        QTest::newRow("needsAdministrator")
            << EngineFault::needsAdministrator << QStringLiteral("needsAdministrator")
            << QStringLiteral("دسترسی مدیر لازم است");
        QTest::newRow("noNetworkInterface")
            << EngineFault::noNetworkInterface << QStringLiteral("noNetworkInterface")
            << QStringLiteral("کارت شبکه پیدا نشد");
        QTest::newRow("unknown") << EngineFault::unknown << QStringLiteral("unknown")
                                 << QStringLiteral("نامشخص");
    }
    void faults() {
        QFETCH(EngineFault, fault);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(DiagnosticsLabels::faultName(fault), name);
        QCOMPARE(DiagnosticsLabels::faultLabel(fault), label);
        // faultAt turns the integer back into the same enumerator, so name, label and position
        // stay tied to one fault.
        QCOMPARE(DiagnosticsLabels::faultAt(int(fault)), fault);
    }
};

// The test needs only a core application and no GUI. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDiagnosticsReport)
#include "tst_diagnostics_report.moc"
