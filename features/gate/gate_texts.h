#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the gate's screens, shown as they are. QML reads
/// them as the properties of the singleton `GateTexts`; texts with `%1` are
/// filled with arg().
class GateTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString maintenanceTitle READ maintenanceTitle CONSTANT)
    Q_PROPERTY(QString maintenanceBody READ maintenanceBody CONSTANT)
    Q_PROPERTY(QString checkAgain READ checkAgain CONSTANT)
    Q_PROPERTY(QString notOverYet READ notOverYet CONSTANT)
    Q_PROPERTY(QString blockedTitle READ blockedTitle CONSTANT)
    Q_PROPERTY(QString blockedBody READ blockedBody CONSTANT)
    Q_PROPERTY(QString blockedFinePrint READ blockedFinePrint CONSTANT)
    Q_PROPERTY(QString updateTitle READ updateTitle CONSTANT)
    Q_PROPERTY(QString updateBodyWithVersion READ updateBodyWithVersion CONSTANT)
    Q_PROPERTY(QString updateBody READ updateBody CONSTANT)
    Q_PROPERTY(QString download READ download CONSTANT)
    Q_PROPERTY(QString updateFromStore READ updateFromStore CONSTANT)
public:
    using QObject::QObject;

    static QString maintenanceTitle() {
        return QStringLiteral("در حال به‌روزرسانی سرویس");
    }
    /// The maintenance body when the service gave no message.
    static QString maintenanceBody() {
        return QStringLiteral(
            "سرویس برای مدت کوتاهی در دسترس نیست. به‌زودی برمی‌گردیم.");
    }
    static QString checkAgain() { return QStringLiteral("بررسی دوباره"); }
    /// After a re-check that found the maintenance still on.
    static QString notOverYet() {
        return QStringLiteral("هنوز تمام نشده. کمی بعد دوباره امتحان کنید.");
    }
    static QString blockedTitle() { return QStringLiteral("دسترسی شما مسدود است"); }
    /// The blocked body when the service gave no reason.
    static QString blockedBody() {
        return QStringLiteral("دسترسی این دستگاه به سرویس مسدود شده است.");
    }
    static QString blockedFinePrint() {
        return QStringLiteral(
            "اگر فکر می‌کنید اشتباهی رخ داده، از طریق سایت با پشتیبانی تماس بگیرید.");
    }
    static QString updateTitle() {
        return QStringLiteral("به‌روزرسانی لازم است");
    }
    /// `%1` is the version the service named.
    static QString updateBodyWithVersion() {
        return QStringLiteral("نسخهٔ %1 منتشر شده و ادامهٔ کار با نسخهٔ فعلی ممکن نیست.");
    }
    /// The update body without a version.
    static QString updateBody() {
        return QStringLiteral(
            "نسخهٔ تازه‌ای منتشر شده و ادامهٔ کار با این نسخه ممکن نیست.");
    }
    static QString download() { return QStringLiteral("دانلود نسخهٔ جدید"); }
    static QString updateFromStore() {
        return QStringLiteral(
            "برای به‌روزرسانی، برنامه را از همان فروشگاهی که نصبش کرده‌اید به‌روز کنید.");
    }
};

} // namespace pelmora
