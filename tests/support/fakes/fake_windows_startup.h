#pragma once

#include "platform/startup/windows_startup.h"

#include <QCoro/QCoroSignal>
#include <QObject>

namespace pelmora::test {

/// The system's start-up entry without a system: `enabled` is the entry,
/// `refuse` makes every change fail (the entry stays), and while `hold` is
/// set a change waits for `release()`.
class FakeWindowsStartup final : public QObject, public WindowsStartup {
    Q_OBJECT
public:
    bool isEnabled() const override { return enabled; }
    QCoro::Task<bool> setEnabled(bool enable) override {
        ++changes;
        if (hold)
            co_await qCoro(this, &FakeWindowsStartup::released);
        if (refuse)
            co_return false;
        enabled = enable;
        co_return true;
    }
    void release() { Q_EMIT released(); }

    bool enabled = false;
    bool refuse = false;
    bool hold = false;
    int changes = 0;

Q_SIGNALS:
    void released();
};

} // namespace pelmora::test
