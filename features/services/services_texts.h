/*
 * Keeps every Persian text of the services and content-filter screens as static functions. Only
 * those listed as Q_PROPERTY are readable from QML. The rest are used from C++, by ServicesPage
 * and the lock code, and fill their placeholders with QString::arg.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the services and content-filter screens, shown as
/// they are. C++ reads the static functions; QML reads the same texts as
/// the properties of the singleton `ServicesTexts`. Texts with `%1` are
/// filled with QString::arg.
class ServicesTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString filtersAction READ filtersAction CONSTANT)
    Q_PROPERTY(QString statusPremium READ statusPremium CONSTANT)
    Q_PROPERTY(QString statusOn READ statusOn CONSTANT)
    Q_PROPERTY(QString statusOff READ statusOff CONSTANT)
    Q_PROPERTY(QString defaultRoute READ defaultRoute CONSTANT)
    Q_PROPERTY(QString defaultRouteDescription READ defaultRouteDescription CONSTANT)
    Q_PROPERTY(QString pickerTitle READ pickerTitle CONSTANT)
    Q_PROPERTY(QString pickerText READ pickerText CONSTANT)
    Q_PROPERTY(QString premiumBadge READ premiumBadge CONSTANT)
    Q_PROPERTY(QString premiumLock READ premiumLock CONSTANT)
    Q_PROPERTY(QString seePlans READ seePlans CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString nodeChoiceLock READ nodeChoiceLock CONSTANT)
    Q_PROPERTY(QString filtersTitle READ filtersTitle CONSTANT)
    Q_PROPERTY(QString upgradeTitle READ upgradeTitle CONSTANT)
    Q_PROPERTY(QString upgradeText READ upgradeText CONSTANT)
    Q_PROPERTY(QString categoriesTitle READ categoriesTitle CONSTANT)
    Q_PROPERTY(QString categoriesSubtitle READ categoriesSubtitle CONSTANT)
    Q_PROPERTY(QString safeSearchSection READ safeSearchSection CONSTANT)
public:
    // The services screen.
    static QString title() { return QStringLiteral("سرویس‌ها"); }
    static QString filtersAction() { return QStringLiteral("فیلتر محتوا"); }
    // Not a QML property. ServicesPage fills it with the enabled count and then the category's
    // total, both in Persian digits.
    static QString categoryCount() { return QStringLiteral("%1 از %2"); }
    static QString bannerFullTitle() { return QStringLiteral("کنترل کامل"); }
    static QString bannerFullText() {
        return QStringLiteral(
            "هر سرویس را می‌توانید خاموش کنید یا روی مسیر دلخواه بگذارید؛ "
            "محدودیتی در تعداد نیست.");
    }
    static QString bannerLimitTitle() { return QStringLiteral("سقف تنظیم"); }
    // Filled in order with the controlled count, the limit and the remaining count, as
    // ServicesPage does when the remaining count is above zero.
    static QString bannerLimitText() {
        return QStringLiteral("%1 از %2 سرویس تنظیم شده؛ %3 مورد باقی مانده.");
    }
    // Takes only the limit. It replaces the limit text once the remaining count reaches zero or is
    // missing.
    static QString bannerSpentText() {
        return QStringLiteral(
            "سقف %1 سرویس پر شده. برای تنظیم سرویس تازه، یکی از سرویس‌های "
            "تغییریافته را به حالت پیش‌فرض برگردانید.");
    }
    // Used with the matching text when the plan controls nothing and at least one service is
    // premium.
    static QString bannerFreePremiumTitle() {
        return QStringLiteral("سرویس‌های رایگان روشن است");
    }
    static QString bannerFreePremiumText() {
        return QStringLiteral(
            "در پلن رایگان سرویس‌ها همه روشن‌اند و تغییر نمی‌کنند، جز آن‌هایی که قفل دارند: آن‌ها "
            "بخشی از اشتراک‌اند و روی این پلن اصلاً از پلمورا رد نمی‌شوند. با ارتقای اشتراک هم "
            "باز می‌شوند، هم می‌توانید هر سرویس را جداگانه خاموش کنید یا مسیر خروجش را انتخاب "
            "کنید.");
    }
    // The pair for a plan that controls nothing when no service is premium.
    static QString bannerFreeAllTitle() {
        return QStringLiteral("همهٔ سرویس‌ها روشن است");
    }
    static QString bannerFreeAllText() {
        return QStringLiteral(
            "در پلن رایگان همهٔ سرویس‌ها روشن است و تغییر نمی‌کند. با ارتقای "
            "اشتراک می‌توانید هر سرویس را جداگانه خاموش کنید و مسیر خروجش را "
            "انتخاب کنید.");
    }
    static QString statusPremium() { return QStringLiteral("نیازمند اشتراک"); }
    static QString statusOn() { return QStringLiteral("روشن"); }
    static QString statusOff() { return QStringLiteral("خاموش"); }
    /// Between a tile's name and its lock, for screen readers.
    static QString lockSeparator() { return QStringLiteral(" — "); }

    // Locks.
    static QString premiumLock() {
        return QStringLiteral(
            "این سرویس فقط با اشتراک فعال کار می‌کند.");
    }
    static QString freeTierLock() {
        return QStringLiteral(
            "در پلن رایگان همهٔ سرویس‌ها روشن است و تغییر نمی‌کند.");
    }
    static QString allowanceSpentLock() {
        // Takes the limit as %1; the text is for a lock once the allowance is spent.
        return QStringLiteral(
            "سقف پلن شما %1 سرویس است و پر شده. برای این سرویس، یکی از "
            "سرویس‌های دیگر را به حالت پیش‌فرض برگردانید.");
    }
    static QString nodeChoiceLock() {
        return QStringLiteral("انتخاب مسیر خروج در پلن فعلی شما نیست.");
    }

    // The node picker and the premium notice.
    static QString defaultRoute() { return QStringLiteral("مسیر پیش‌فرض"); }
    static QString defaultRouteDescription() {
        return QStringLiteral(
            "هرچه ما برای این سرویس بهتر می‌دانیم — و اگر جایی از کار بیفتد، "
            "خودکار عوض می‌شود.");
    }
    // Exposed to QML with %1 still in it, so QML must fill it itself.
    static QString pickerTitle() { return QStringLiteral("مسیر خروج %1"); }
    static QString pickerText() {
        return QStringLiteral(
            "ترافیک این سرویس از این نقطه بیرون می‌رود. اگر مطمئن نیستید، حالت "
            "پیش‌فرض را بگذارید بماند.");
    }
    static QString premiumBadge() { return QStringLiteral("سرویس ویژه"); }
    // Not a QML property. ServicesPage fills it with the plan name, or freePlan when the name is
    // empty.
    static QString premiumDetail() {
        return QStringLiteral(
            "روی پلن %1 درخواست‌های این سرویس از پلمورا رد نمی‌شوند، پس "
            "روشن‌کردن سوییچ هم چیزی را عوض نمی‌کند. بقیهٔ سرویس‌ها مثل همیشه "
            "کار می‌کنند.");
    }
    static QString freePlan() { return QStringLiteral("رایگان"); }
    static QString seePlans() { return QStringLiteral("دیدن اشتراک‌ها"); }
    static QString close() { return QStringLiteral("بستن"); }

    // The content-filter screen.
    static QString filtersTitle() { return QStringLiteral("فیلتر محتوا"); }
    static QString upgradeTitle() { return QStringLiteral("فیلتر محتوا بخشی از اشتراک است"); }
    static QString upgradeText() {
        return QStringLiteral(
            "می‌توانید ببینید چه چیز‌هایی در دسترس است، ولی روشن‌کردنشان به "
            "اشتراک نیاز دارد.");
    }
    static QString categoriesTitle() { return QStringLiteral("دسته‌ها"); }
    static QString categoriesSubtitle() {
        return QStringLiteral(
            "هر دسته‌ای که روشن کنید، در سطح DNS برای همهٔ دستگاه‌های شما بسته "
            "می‌شود.");
    }
    // Takes two values with a middle dot between them; not readable from QML.
    static QString filterSubtitle() { return QStringLiteral("%1 · %2 دامنه"); }
    static QString safeSearchSection() { return QStringLiteral("جست‌وجوی ایمن"); }
    static QString safeSearchDefaultLabel() { return QStringLiteral("جست‌وجوی ایمن"); }
    static QString notPublishedLock() {
        return QStringLiteral("فهرست این دسته هنوز منتشر نشده است.");
    }
    // This and safeSearchPlanLock take a plan name as %1; currentPlan is a word that can fill it.
    static QString filterPlanLock() { return QStringLiteral("فیلتر محتوا در پلن %1 شما نیست."); }
    static QString safeSearchPlanLock() {
        return QStringLiteral("جست‌وجوی ایمن در پلن %1 شما نیست.");
    }
    static QString currentPlan() { return QStringLiteral("فعلی"); }
};

} // namespace pelmora
