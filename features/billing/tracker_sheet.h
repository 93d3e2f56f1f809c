#pragma once

#include "features/billing/payment.h"

#include <QObject>
#include <QVariant>
#include <memory>

namespace pelmora {

class PaymentTracker;

/// The payment tracker as its sheet shows it: one started payment, its
/// tracker and what the sheet reads of them (a TrackerPage). `start`
/// begins following; the sheet closes on `closed`, after which
/// `settled` says whether the payment was seen settled.
class TrackerSheet : public QObject {
    Q_OBJECT
    /// A TrackerPage.
    Q_PROPERTY(QVariant page READ page NOTIFY changed)
    /// Still following: the spinner of the status line.
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool stopped READ stopped NOTIFY changed)
    Q_PROPERTY(bool settled READ settled NOTIFY changed)
public:
    /// Takes the tracker (made for the intent's payment) as its child.
    TrackerSheet(TopupIntent intent, std::unique_ptr<PaymentTracker> tracker,
                 QObject* parent = nullptr);
    ~TrackerSheet() override;

    QVariant page() const;
    bool waiting() const;
    bool stopped() const;
    bool settled() const;
    const TopupIntent& intent() const { return m_intent; }
    PaymentTracker& tracker() { return *m_tracker; }

    Q_INVOKABLE void start();
    /// "بررسی دوباره": following starts again for another twenty minutes.
    Q_INVOKABLE void recheck();
    /// The close button.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();
    void closed();

private:
    TopupIntent m_intent;
    std::unique_ptr<PaymentTracker> m_tracker;
};

} // namespace pelmora
