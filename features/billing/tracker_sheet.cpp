/*
 * Presents a PaymentTracker to the tracker sheet: it forwards the tracker's changed and closed
 * signals and rebuilds the TrackerPage on each read.
 */
#include "features/billing/tracker_sheet.h"

#include "features/billing/payment_tracker.h"
#include "features/billing/tracker_page.h"

namespace pelmora {

TrackerSheet::TrackerSheet(TopupIntent intent, std::unique_ptr<PaymentTracker> tracker,
                           QObject* parent)
    : QObject(parent)
    , m_intent(std::move(intent))
    , m_tracker(std::move(tracker)) {
    connect(m_tracker.get(), &PaymentTracker::changed, this, &TrackerSheet::changed);
    connect(m_tracker.get(), &PaymentTracker::closed, this, &TrackerSheet::closed);
}

// Defined here, where PaymentTracker is a complete type, because the unique_ptr member needs the
// full type to be destroyed.
TrackerSheet::~TrackerSheet() = default;

QVariant TrackerSheet::page() const {
    return QVariant::fromValue(
        TrackerPage::of(m_intent, m_tracker->last(), m_tracker->stopped(), m_tracker->note()));
}

bool TrackerSheet::waiting() const {
    // Example: a final status read before stopping makes waiting false, and so does stopping with
    // no status at all.
    return !m_tracker->stopped() && !(m_tracker->last() && m_tracker->last()->isFinal());
}

bool TrackerSheet::stopped() const {
    return m_tracker->stopped();
}

bool TrackerSheet::settled() const {
    return m_tracker->last() && m_tracker->last()->settled;
}

void TrackerSheet::start() {
    m_tracker->start();
}

void TrackerSheet::recheck() {
    m_tracker->recheck();
}

void TrackerSheet::close() {
    m_tracker->close();
}

} // namespace pelmora
