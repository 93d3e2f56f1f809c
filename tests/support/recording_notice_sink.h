#pragma once

#include "platform/notices/notice_sink.h"

#include <QList>

namespace pelmora::test {

/// A notification facility that shows nothing: records the notices it was
/// given and can refuse to be readied.
class RecordingNoticeSink final : public NoticeSink {
public:
    bool prepare() override {
        ++prepared;
        return ready;
    }
    void show(const NoticeContent& notice) override {
        if (prepare())
            shown << notice;
    }

    bool ready = true;
    int prepared = 0;
    QList<NoticeContent> shown;
};

} // namespace pelmora::test
