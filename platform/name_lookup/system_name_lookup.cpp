/*
 * Resolves a name through Qt's host lookup within a time limit: the answer and the timer's expiry
 * each end by signalling done on a helper object, which the coroutine awaits.
 */
#include "platform/name_lookup/system_name_lookup.h"

#include <QCoro/QCoroSignal>
#include <QHostInfo>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace pelmora {
namespace {

/// Collects one lookup's answer, or the end of its time limit.
class PendingLookup : public QObject {
    Q_OBJECT
public:
    QList<QHostAddress> addresses;
    int id = -1;
Q_SIGNALS:
    void done();
};

} // namespace

QCoro::Task<QList<QHostAddress>> SystemNameLookup::lookup(QString name,
                                                          std::chrono::milliseconds limit) {
    auto pending = std::make_unique<PendingLookup>();
    PendingLookup* p = pending.get();
    QTimer timer;
    timer.setSingleShot(true);
    // On expiry the lookup is aborted and done is sent with the addresses left empty, unless the
    // answer came first.
    QObject::connect(&timer, &QTimer::timeout, p, [p] {
        QHostInfo::abortHostLookup(p->id);
        QMetaObject::invokeMethod(p, &PendingLookup::done, Qt::QueuedConnection);
    });
    p->id = QHostInfo::lookupHost(name, p, [p](const QHostInfo& info) {
        if (info.error() == QHostInfo::NoError)
            p->addresses = info.addresses();
        // Queued, so done is delivered from the event loop, after the await below has connected to
        // it.
        QMetaObject::invokeMethod(p, &PendingLookup::done, Qt::QueuedConnection);
    });
    timer.start(limit);
    co_await qCoro(p, &PendingLookup::done);
    QList<QHostAddress> addresses = p->addresses;
    std::stable_partition(addresses.begin(), addresses.end(), [](const QHostAddress& a) {
        return a.protocol() == QAbstractSocket::IPv4Protocol;
    });
    co_return addresses;
}

} // namespace pelmora

#include "system_name_lookup.moc"
