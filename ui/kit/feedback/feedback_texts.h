#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// The Persian texts of the feedback components, shown as they are. QML
/// reads them through the singleton `FeedbackTexts`.
class FeedbackTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString somethingWentWrong READ somethingWentWrong CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString stale READ stale CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString refreshWithKey READ refreshWithKey CONSTANT)
    Q_PROPERTY(QString back READ back CONSTANT)
public:
    using QObject::QObject;

    /// Any failure that is not a service error.
    static QString somethingWentWrong() {
        return QStringLiteral("مشکلی پیش آمد. لطفاً دوباره تلاش کنید.");
    }
    /// The retry buttons of the error view and the stale banner.
    static QString retry() { return QStringLiteral("تلاش دوباره"); }
    /// The stale banner: a reload failed while older content stays on screen.
    static QString stale() {
        return QStringLiteral("به‌روزرسانی نشد؛ آنچه "
                              "می‌بینید ممکن است قدیمی باشد.");
    }
    /// The refresh action's tooltip where there is no F5 key to speak of.
    static QString refresh() { return QStringLiteral("به‌روزرسانی"); }
    /// The back button of a list page's app bar.
    static QString back() { return QStringLiteral("بازگشت"); }
    /// The refresh action's tooltip on desktop systems.
    static QString refreshWithKey() { return QStringLiteral("به‌روزرسانی (F5)"); }
};

} // namespace pelmora
