#include "platform/port_holder/port_holder.h"

#include <QLoggingCategory>

namespace pelmora {
namespace {
Q_LOGGING_CATEGORY(lcPortHolder, "pelmora.portholder")
} // namespace

void PortHolderLookup::logUnidentified(const QString& reason) {
    qCWarning(lcPortHolder, "port holder: could not be identified — %s", qUtf8Printable(reason));
}

bool PortHolder::isWindowsService() const {
    return name.toLower() == QLatin1String("svchost");
}

bool PortHolder::isOurself() const {
    return name.toLower().contains(QLatin1String("pelmora"));
}

QString PortHolder::advice() const {
    if (isOurself()) {
        return QStringLiteral("یک نسخهٔ دیگر از همین برنامه (شمارهٔ %1) هنوز در حال اجراست و پورت "
                              "DNS را نگه داشته است. آن را از Task Manager ببندید یا کامپیوتر را "
                              "یک بار راه‌اندازی مجدد کنید.")
            .arg(pid);
    }
    if (isWindowsService()) {
        return QStringLiteral(
            "پورت DNS در اختیار سرویس اشتراک اتصال اینترنت ویندوز (Internet Connection Sharing) "
            "است. اگر Mobile hotspot روشن است آن را خاموش کنید و دوباره تلاش کنید.");
    }
    return QStringLiteral("پورت DNS در اختیار «") + name +
           QStringLiteral("» است. آن برنامه را ببندید و دوباره تلاش کنید.");
}

} // namespace pelmora
