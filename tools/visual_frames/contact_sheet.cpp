/*
 * Draws one palette's contact sheet of the connect button and the backdrop. Each row from rows()
 * gets its own DialTimeline. The row's frame times are visited in order, and any of its events due
 * by then are replayed into the timeline before the frame is sampled and painted with its time
 * caption. A left column carries each row's label, and kFrames square cells follow it. A last row
 * paints backdrops, each from a fresh BackdropTimeline at a set phase and time.
 */
#include "tools/visual_frames/contact_sheet.h"

#include "features/connection/visuals/visual_painters.h"
#include "features/connection/visuals/visual_timelines.h"

#include <QFont>
#include <QList>
#include <QMetaEnum>
#include <QPainter>
#include <cmath>
#include <optional>

namespace pelmora::tools {
namespace {

// The button size given to drawDial. The cell size is derived from it through reachFor.
constexpr qreal kButton = 208;
constexpr int kFrames = 8;
constexpr int kLabelWidth = 230;
constexpr int kCaptionHeight = 22;

/// A change during a row: a new phase or a press.
struct Event {
    // Milliseconds on the row's timeline, which starts at 0.
    qint64 at = 0;
    // An event may set a phase, a press, or both.
    std::optional<ConnectionPhase> phase;
    std::optional<bool> pressed;
};

/// One row: where it starts, what happens and when its frames are taken.
struct Row {
    QString label;
    ConnectionPhase start = ConnectionPhase::off;
    bool still = false;
    QList<Event> events;
    // The sample times in milliseconds. Each row here has kFrames of them.
    QList<qint64> frames;
};

// Gives kFrames times from `from` to `from + span`, both ends included, using integer division.
// For example, spread(0, 280) gives 0, 40, 80, …, 280.
QList<qint64> spread(qint64 from, qint64 span) {
    QList<qint64> times;
    for (int i = 0; i < kFrames; ++i)
        times.append(from + span * i / (kFrames - 1));
    return times;
}

// Gives kFrames times spaced by one eighth of PulseClock::kPeriodMs, starting at 0 and stopping
// short of one full period.
QList<qint64> overOnePulse() {
    QList<qint64> times;
    for (int i = 0; i < kFrames; ++i)
        times.append(PulseClock::kPeriodMs * i / kFrames);
    return times;
}

QList<Row> rows() {
    using P = ConnectionPhase;
    // The blend rows change phase at 1000 ms and take their frames over kSettleMs from that
    // moment. The press row presses at 0 and releases at 140, sampled every 40 ms up to 280.
    const qint64 change = 1000;
    return {
        {QStringLiteral("off"), P::off, false, {}, overOnePulse()},
        {QStringLiteral("starting"), P::starting, false, {}, overOnePulse()},
        {QStringLiteral("connected"), P::connected, false, {}, overOnePulse()},
        {QStringLiteral("failed"), P::failed, false, {}, overOnePulse()},
        {QStringLiteral("stopping"), P::stopping, false, {}, overOnePulse()},
        {QStringLiteral("connected > stopping"),
         P::connected,
         false,
         {{change, P::stopping, {}}},
         spread(change, DialClocks::kSettleMs)},
        {QStringLiteral("starting > connected"),
         P::starting,
         false,
         {{change, P::connected, {}}},
         spread(change, DialClocks::kSettleMs)},
        {QStringLiteral("off > failed"),
         P::off,
         false,
         {{change, P::failed, {}}},
         spread(change, DialClocks::kSettleMs)},
        {QStringLiteral("starting, still"), P::starting, true, {}, overOnePulse()},
        {QStringLiteral("off, press & release"),
         P::off,
         false,
         {{0, {}, true}, {140, {}, false}},
         spread(0, 280)},
    };
}

// Sets the text in Vazirmatn at the given pixel size, left-aligned and vertically centred in
// `box`.
void caption(QPainter& p, const QRectF& box, const QString& text, const QColor& colour,
             int pixelSize) {
    QFont font(QStringLiteral("Vazirmatn"));
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

QImage contactSheet(const VisualPalette& palette, const QColor& page, const QColor& label,
                    bool dark, const QString& iconFamily) {
    // A cell is twice the dial's reach, rounded up, so a drawing centred in the cell fits inside
    // it.
    const int cell = int(std::ceil(2 * DialDrawing::reachFor(kButton)));
    const int rowHeight = cell + kCaptionHeight;
    const QList<Row> dialRows = rows();
    const int width = kLabelWidth + kFrames * cell;
    // The extra row holds the backdrops.
    const int height = int(dialRows.size() + 1) * rowHeight;

    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter p(&sheet);
    // Shot: one picture's label and the engine state pushed into the tray before that picture is
    // taken.
    p.setRenderHint(QPainter::Antialiasing);

    int y = 0;
    for (const Row& row : dialRows) {
        caption(p, QRectF(12, y, kLabelWidth - 12, cell), row.label, label, 18);
        // Each row starts a new timeline at time 0 in its own start phase.
        DialTimeline timeline(0, row.start, row.still, palette);
        timeline.setDark(dark);
        // `next` lasts across the row's frames, so each event is applied once: at the first frame
        // at or after its time, and stamped with its own time rather than the frame's. This relies
        // on the events being sorted by time.
        qsizetype next = 0;
        for (int i = 0; i < row.frames.size(); ++i) {
            const qint64 t = row.frames[i];
            for (; next < row.events.size() && row.events[next].at <= t; ++next) {
                const Event& event = row.events[next];
                if (event.phase)
                    timeline.setPhase(*event.phase, event.at);
                if (event.pressed)
                    timeline.setPressed(*event.pressed, event.at);
            }
            const DialDrawing drawing = drawDial(timeline.inputsAt(t), kButton);
            // The centre of cell i in the current row.
            const QPointF centre(kLabelWidth + i * cell + cell / 2.0, y + cell / 2.0);
            paintDial(p, drawing, centre);
            paintDialGlyph(p, drawing, centre, iconFamily);
            caption(p, QRectF(kLabelWidth + i * cell + 8, y + cell, cell - 8, kCaptionHeight),
                    QStringLiteral("%1 ms").arg(t), label, 13);
        }
        y += rowHeight;
    }

    // The backdrop: each phase settled, then the connected one drifting.
    caption(p, QRectF(12, y, kLabelWidth - 12, cell), QStringLiteral("backdrop"), label, 18);
    using P = ConnectionPhase;
    // Five phases settled at time 0, then the connected phase at 7, 14 and 21 seconds.
    const QList<std::pair<P, qint64>> backdrops = {
        {P::off, 0},      {P::starting, 0},     {P::connected, 0},     {P::failed, 0},
        {P::stopping, 0}, {P::connected, 7000}, {P::connected, 14000}, {P::connected, 21000}};
    for (int i = 0; i < backdrops.size(); ++i) {
        const auto [phase, t] = backdrops[i];
        const BackdropTimeline timeline(0, phase, false, palette);
        const QRectF box(kLabelWidth + i * cell + 4, y + 4, cell - 8, cell - 8);
        // The painter is clipped to the box and moved to its corner so paintBackdrop draws at the
        // origin. restore() undoes both before the outline is drawn.
        p.save();
        p.setClipRect(box);
        p.translate(box.topLeft());
        paintBackdrop(p, drawBackdrop(timeline.inputsAt(t), box.size()));
        p.restore();
        p.setPen(QPen(label, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // The caption takes the phase's enumerator name from its QMetaEnum and appends the time.
        caption(p, QRectF(box.left() + 4, y + cell, cell - 8, kCaptionHeight),
                QStringLiteral("%1 %2 ms")
                    .arg(QString::fromLatin1(
                        QMetaEnum::fromType<ConnectionPhase>().valueToKey(int(phase))))
                    .arg(t),
                label, 13);
    }
    p.end();
    return sheet;
}

} // namespace pelmora::tools
