#pragma once

#include "core/async/timer_factory.h"
#include "features/billing/payment_tracker.h"
#include "features/billing/topup_key.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace pelmora {

class AppForeground;
class BillingRepository;
class TopupLookups;
class TopupSheet;
class TrackerSheet;
class UrlOpener;

/// Where the screens get their top-up sheets and payment trackers: every
/// one made here over the same service, lookups, browser, foreground and
/// clipboard. QML owns what it is handed.
class Payments : public QObject {
    Q_OBJECT
public:
    struct Parts {
        BillingRepository& repository;
        TopupLookups& lookups;
        UrlOpener& opener;
        AppForeground& foreground;
        /// Puts text on the clipboard.
        std::function<void(const QString&)> copy;
        TimerFactory timers = realTimers();
        PaymentTracker::Clock clock = PaymentTracker::steadyClock();
        TopupKey::Draw draw = TopupKey::randomKey;
    };

    explicit Payments(Parts parts, QObject* parent = nullptr);

    /// A new top-up sheet. `options` may hold `preset` (rials), `invoiceId`,
    /// `title` and `note`; anything missing is left out.
    Q_INVOKABLE pelmora::TopupSheet* topup(const QVariantMap& options);
    /// The tracker of the payment `sheet` started; null when it started
    /// none.
    Q_INVOKABLE pelmora::TrackerSheet* track(pelmora::TopupSheet* sheet);
    /// Puts a crypto address on the clipboard.
    Q_INVOKABLE void copy(const QString& text);

private:
    Parts m_parts;
};

} // namespace pelmora
