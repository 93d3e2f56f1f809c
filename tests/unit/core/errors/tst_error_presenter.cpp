// The standard text of each connection fault, and the service's own message
// winning over the standard text of a failed call.
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"

#include <QtTest>

using namespace pelmora;

class TestErrorPresenter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each EngineFault maps to one fixed text, compared character for character, so any change of
    // wording in presentFault must be made here too. Only the unknown fault gets the short generic
    // text.
    void faults_data() {
        QTest::addColumn<EngineFault>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("permission refused")
            << EngineFault::permissionRefused
            << QStringLiteral("برای تغییر DNS دستگاه، باید اجازهٔ ساخت VPN را بدهید. این اجازه "
                              "فقط برای هدایت درخواست‌های DNS "
                              "استفاده می‌شود و بقیهٔ ترافیک شما "
                              "از مسیر همیشگی خودش می‌رود.");
        QTest::newRow("not enrolled")
            << EngineFault::notEnrolled << QStringLiteral("این دستگاه هنوز نشانی اختصاصی ندارد.");
        QTest::newRow("token rejected")
            << EngineFault::tokenRejected
            << QStringLiteral("نشانی اختصاصی این دستگاه دیگر معتبر نیست. در حال گرفتن نشانی تازه…");
        QTest::newRow("resolver unreachable")
            << EngineFault::resolverUnreachable
            << QStringLiteral("سرور DNS پاسخ نداد. تنظیمات دستگاه شما تغییری نکرد؛ اتصال "
                              "اینترنت را بررسی کنید و دوباره تلاش کنید.");
        QTest::newRow("port in use")
            << EngineFault::portInUse
            << QStringLiteral("برنامهٔ دیگری روی این کامپیوتر پورت DNS را گرفته است. اگر "
                              "Mobile hotspot ویندوز روشن است آن را خاموش کنید، نسخهٔ دیگر "
                              "همین برنامه را ببندید، یا "
                              "سرویس‌های DNS دیگر مثل Acrylic و dnscrypt "
                              "را متوقف کنید.");
        QTest::newRow("needs administrator")
            << EngineFault::needsAdministrator
            << QStringLiteral("برای تغییر DNS ویندوز، برنامه باید با دسترسی مدیر "
                              "(Administrator) اجرا شود. برنامه را ببندید، روی آیکن آن "
                              "راست‌کلیک کنید و «Run as administrator» را "
                              "بزنید.");
        QTest::newRow("no network interface")
            << EngineFault::noNetworkInterface
            << QStringLiteral("هیچ کارت شبکهٔ فعالی روی این کامپیوتر پیدا نشد. تنظیمات دستگاه "
                              "شما تغییری نکرد؛ به یک شبکهٔ Wi-Fi یا کابل شبکه متصل شوید و "
                              "دوباره تلاش کنید.");
        QTest::newRow("unknown") << EngineFault::unknown << QStringLiteral("اتصال قطع شد.");
    }

    void faults() {
        QFETCH(EngineFault, fault);
        // QTEST reads the "text" column by name, so no QFETCH is needed for it.
        QTEST(presentFault(fault), "text");
    }

    // A non-empty service message is shown exactly as it came. A missing message and a present but
    // empty one both fall back to the standard text for the status, so emptiness counts the same
    // as absence.
    void theServiceMessageWins_data() {
        QTest::addColumn<std::optional<QString>>("serverMessage");
        QTest::addColumn<QString>("text");
        QTest::newRow("the service's message")
            << std::optional<QString>(QStringLiteral("این شماره قبلاً ثبت شده است."))
            << QStringLiteral("این شماره قبلاً ثبت شده است.");
        QTest::newRow("none: the standard text of the status")
            << std::optional<QString>() << QStringLiteral("درخواست انجام نشد.");
        QTest::newRow("empty: the standard text of the status")
            << std::optional<QString>(QString()) << QStringLiteral("درخواست انجام نشد.");
    }

    void theServiceMessageWins() {
        QFETCH(std::optional<QString>, serverMessage);
        // The status 409 and the reason stay the same in every row, so only the message changes.
        // The reason code itself is never the text that is shown.
        const ApiException error(ApiException::Kind::status, 409,
                                 QStringLiteral("device_already_enrolled"), serverMessage);
        QTEST(presentError(error), "text");
    }
};

QTEST_GUILESS_MAIN(TestErrorPresenter)
#include "tst_error_presenter.moc"
