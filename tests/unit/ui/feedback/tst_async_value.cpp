// The asynchronous state of loaded content: the phases, data kept across a
// reload and a failed reload, the error beside old data (stale), and the
// QML-facing value that publishes it.
#include "ui/kit/feedback/async_value.h"
#include "ui/kit/feedback/feedback_texts.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

using namespace pelmora;

namespace {

using State = AsyncState<int>;
using Step = std::function<State(const State&)>;

// Each Step maps one state to the next; steps() folds a row's list over a default State, so a row
// is a history such as succeed(7), reload(), fail().
Step succeed(int data) {
    return [data](const State& s) { return s.succeeded(data); };
}
// Without a message the step fails with a default AsyncError, which errorText shows to read as the
// generic text. With a message it fails with a service error that carries it.
Step fail(std::optional<QString> message = std::nullopt) {
    return [message](const State& s) {
        return s.failed(message ? AsyncError::service(*message) : AsyncError());
    };
}
Step reload() {
    return [](const State& s) { return s.reloading(); };
}

} // namespace

// These declarations let the types travel through QTest::addColumn and QFETCH as data-row columns.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(pelmora::AsyncPhase)
Q_DECLARE_METATYPE(std::optional<int>)

class TstAsyncValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a history and the state it must end in: the phase, the data kept, whether an
    // error is present, whether a load is running, and whether the data is stale.
    void steps_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<AsyncPhase>("phase");
        QTest::addColumn<std::optional<int>>("data");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("stale");

        using P = AsyncPhase;
        const std::optional<int> none;
        // An empty history is the default State: phase loading, with no data and no error.
        QTest::newRow("first load")
            << QList<Step>{} << P::loading << none << false << true << false;
        QTest::newRow("loaded") << QList<Step>{succeed(7)} << P::data << std::optional(7) << false
                                << false << false;
        QTest::newRow("first load failed")
            << QList<Step>{fail()} << P::error << none << true << false << false;
        QTest::newRow("reload keeps the data") << QList<Step>{succeed(7), reload()} << P::data
                                               << std::optional(7) << false << true << false;
        // A failed reload keeps the old 7 in phase data beside the error. This is the only row
        // where stale is true, and loading has ended.
        QTest::newRow("failed reload: data and error")
            << QList<Step>{succeed(7), reload(), fail(QStringLiteral("x"))} << P::data
            << std::optional(7) << true << false << true;
        // Here the failure follows data, so it is stale data. The reload that follows clears the
        // error but keeps the 7 and phase data.
        QTest::newRow("reload after a failed reload drops the error")
            << QList<Step>{succeed(7), fail(), reload()} << P::data << std::optional(7) << false
            << true << false;
        // With no data to show, a retry goes back to phase loading, and the first error is
        // dropped.
        QTest::newRow("retry after a failed first load is loading again")
            << QList<Step>{fail(), reload()} << P::loading << none << false << true << false;
        QTest::newRow("new data replaces old data and clears the error")
            << QList<Step>{succeed(7), fail(), succeed(8)} << P::data << std::optional(8) << false
            << false << false;
    }
    void steps() {
        QFETCH(QList<Step>, steps);
        QFETCH(AsyncPhase, phase);
        QFETCH(std::optional<int>, data);
        QFETCH(bool, hasError);
        QFETCH(bool, loading);
        QFETCH(bool, stale);

        // The default State is the starting point of every row, including the empty history.
        State state;
        for (const Step& step : steps)
            state = step(state);
        QCOMPARE(state.phase(), phase);
        QCOMPARE(state.data(), data);
        QCOMPARE(state.error().has_value(), hasError);
        QCOMPARE(state.isLoading(), loading);
        QCOMPARE(state.isStale(), stale);
    }

    // A service error shows its own message and exposes it to QML. Any other error shows
    // FeedbackTexts::somethingWentWrong() and gives QML an invalid QVariant.
    void errorText_data() {
        QTest::addColumn<AsyncError>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("message");
        QTest::newRow("service") << AsyncError::service(QStringLiteral("سرور پاسخ نداد"))
                                 << QStringLiteral("سرور پاسخ نداد")
                                 << QVariant(QStringLiteral("سرور پاسخ نداد"));
        QTest::newRow("anything else")
            << AsyncError() << FeedbackTexts::somethingWentWrong() << QVariant();
    }
    void errorText() {
        QFETCH(AsyncError, error);
        QFETCH(QString, text);
        QFETCH(QVariant, message);
        QCOMPARE(error.text(), text);
        QCOMPARE(error.qmlMessage(), message);
        // Being a service error is tied to QML getting a message at all.
        QCOMPARE(error.isServiceError(), message.isValid());
    }

    void valuePublishesTypedStateAndSignalsOnlyChanges() {
        AsyncValue value;
        QSignalSpy changed(&value, &AsyncValue::changed);
        // Before anything is published, QML sees neither data nor an error.
        QVERIFY(!value.qmlData().isValid());
        QVERIFY(!value.qmlError().isValid());

        value.publish(AsyncState<QString>().succeeded(QStringLiteral("old")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(value.dataAs<QString>(), std::optional(QStringLiteral("old")));
        // Publishing a state equal to the current one emits no changed signal, so the count stays
        // at 1.
        value.publish(AsyncState<QString>().succeeded(QStringLiteral("old")));
        QCOMPARE(changed.size(), 1);

        // The spy is created after the publishes, so it counts only the reload below.
        QSignalSpy reloads(&value, &AsyncValue::reloadRequested);
        // reload() both asks the owner to reload, through reloadRequested, and marks the value as
        // loading.
        value.reload();
        QCOMPARE(reloads.size(), 1);
        QVERIFY(value.isLoading());
        // A failure after data leaves phase Data with the old string still readable, and sets the
        // error beside it, which makes the value stale.
        value.fail(QStringLiteral("قطع شد"));
        QCOMPARE(value.qmlPhase(), AsyncPhaseQmlNs::Data);
        QVERIFY(value.isStale());
        QCOMPARE(value.qmlData(), QVariant(QStringLiteral("old")));
        QCOMPARE(value.qmlError().value<AsyncError>().text(), QStringLiteral("قطع شد"));
    }
};

// No GUI objects are used, so a core application is enough.
QTEST_GUILESS_MAIN(TstAsyncValue)
#include "tst_async_value.moc"
