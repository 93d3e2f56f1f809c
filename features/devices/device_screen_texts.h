/*
 * The Persian strings of the devices screen, each built fresh on every call. allowance() and
 * unnamed() have no property, so QML does not read them, and allowance() is the only text with
 * placeholders.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the devices screen, its cards and dialogs. C++ reads
/// the static functions; QML reads the screen texts as the properties of the
/// singleton `DeviceScreenTexts`. Texts with `%1` are filled with
/// QString::arg.
class DeviceScreenTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
    Q_PROPERTY(QString atLimit READ atLimit CONSTANT)
    Q_PROPERTY(QString belowLimit READ belowLimit CONSTANT)
    Q_PROPERTY(QString issuingPaused READ issuingPaused CONSTANT)
    Q_PROPERTY(QString noAddress READ noAddress CONSTANT)
    Q_PROPERTY(QString rename READ rename CONSTANT)
    Q_PROPERTY(QString newAddress READ newAddress CONSTANT)
    Q_PROPERTY(QString revoke READ revoke CONSTANT)
    Q_PROPERTY(QString show READ show CONSTANT)
    Q_PROPERTY(QString hide READ hide CONSTANT)
    Q_PROPERTY(QString copy READ copy CONSTANT)
    Q_PROPERTY(QString copied READ copied CONSTANT)
    Q_PROPERTY(QString renameTitle READ renameTitle CONSTANT)
    Q_PROPERTY(QString renameHint READ renameHint CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString rotateTitle READ rotateTitle CONSTANT)
    Q_PROPERTY(QString rotateMessage READ rotateMessage CONSTANT)
    Q_PROPERTY(QString rotateConfirm READ rotateConfirm CONSTANT)
    Q_PROPERTY(QString revokeTitle READ revokeTitle CONSTANT)
    Q_PROPERTY(QString revokeMessage READ revokeMessage CONSTANT)
    Q_PROPERTY(QString revokeConfirm READ revokeConfirm CONSTANT)
public:
    static QString title() { return QStringLiteral("دستگاه‌ها"); }
    // Says no device is registered yet; emptyMessage adds that this device appears here the first
    // time the connection is turned on.
    static QString emptyTitle() { return QStringLiteral("هنوز دستگاهی ثبت نشده"); }
    static QString emptyMessage() {
        return QStringLiteral(
            "اولین بار که اتصال را روشن کنید، همین دستگاه اینجا ظاهر می‌شود.");
    }
    // Asks the user to revoke one of the devices listed below before adding a new one.
    static QString atLimit() {
        return QStringLiteral(
            "برای افزودن دستگاه تازه، یکی از دستگاه‌های زیر را باطل کنید.");
    }
    // Says each device has its own address and is revoked on its own.
    static QString belowLimit() {
        return QStringLiteral(
            "هر دستگاه نشانی اختصاصی خودش را دارد و جداگانه باطل می‌شود.");
    }
    // Says new addresses cannot be issued for now and that the problem is on the service's side
    // and being looked into.
    static QString issuingPaused() {
        return QStringLiteral(
            "صدور نشانی تازه موقتاً ممکن نیست. این مشکل سمت ماست و در حال بررسی است.");
    }
    // The chip text for a device without a usable address.
    static QString noAddress() { return QStringLiteral("بدون نشانی"); }
    static QString rename() { return QStringLiteral("تغییر نام"); }
    static QString newAddress() { return QStringLiteral("نشانی تازه"); }
    static QString revoke() { return QStringLiteral("ابطال دستگاه"); }
    static QString show() { return QStringLiteral("نمایش"); }
    static QString hide() { return QStringLiteral("پنهان‌کردن"); }
    static QString copy() { return QStringLiteral("کپی"); }
    // Tells the user the address was copied and should be treated like a password.
    static QString copied() {
        return QStringLiteral("نشانی کپی شد. مثل رمز عبور با آن رفتار کنید.");
    }
    static QString renameTitle() { return QStringLiteral("نام دستگاه"); }
    static QString renameHint() { return QStringLiteral("مثلاً گوشی خودم"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString save() { return QStringLiteral("ذخیره"); }
    // Same text as newAddress(), but a separate function, so changing one leaves the other as it
    // is.
    static QString rotateTitle() { return QStringLiteral("نشانی تازه"); }
    // Warns that the current address stops working and the device must reconnect, and that this is
    // for when the address may have reached someone else.
    static QString rotateMessage() {
        return QStringLiteral(
            "نشانی فعلی این دستگاه از کار می‌افتد و باید دوباره وصل شود. این کار وقتی لازم است که فکر می‌کنید نشانی به دست کس دیگری افتاده.");
    }
    static QString rotateConfirm() { return QStringLiteral("صدور نشانی تازه"); }
    // Same text as revoke(), again a separate function.
    static QString revokeTitle() { return QStringLiteral("ابطال دستگاه"); }
    // Says the device stops getting service, leaves the list and frees one place in the plan's
    // device limit.
    static QString revokeMessage() {
        return QStringLiteral(
            "این دستگاه دیگر سرویس نمی‌گیرد و از فهرست حذف می‌شود. یک جای خالی از سقف پلن شما آزاد می‌شود.");
    }
    static QString revokeConfirm() { return QStringLiteral("ابطال"); }

    /// The allowance card's title; %1 devices used of %2, in Persian digits.
    static QString allowance() { return QStringLiteral("%1 از %2 دستگاه"); }
    /// A device without a label.
    static QString unnamed() { return QStringLiteral("دستگاه بی‌نام"); }
};

} // namespace pelmora
