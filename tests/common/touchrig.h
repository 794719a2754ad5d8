#ifndef TOUCHRIG_H
#define TOUCHRIG_H

#include "device/tsreadrawthread.h"
#include "instrumentrig.h"
#include "touchmodel.h"

#include <QObject>
#include <QPoint>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

// k7sim's touch panel, and the clock the raw reader times a press by, which
// the test holds: a press lasts from where the test puts the clock before it
// to where it puts it before the release, however late the machine delivers
// the samples between (on the tests' sped-up clock the long-press limit is a
// few real milliseconds). Header only: the model links with the test.
class TouchRig
{
public:
    // Where the panel reads the five calibration targets ideally.
    static constexpr QPoint kIdealRaw[TsReadRawThread::kTargets]
            = {{50, 50}, {50, 750}, {550, 750}, {550, 50}, {300, 400}};

    explicit TouchRig(const QJsonObject &section = QJsonObject())
        : panel(section)
    {
        s_now = 0;
        TsReadRawThread::setTimeSource(&TouchRig::now);
    }
    ~TouchRig() { TsReadRawThread::setTimeSource(nullptr); }

    // The reader's clock, in instrument milliseconds: it stays where it is put.
    static void setClock(qint64 ms) { s_now = ms; }

    QString line(const QString &command)
    {
        return panel.onModel([&] {
            QString answer;
            panel.model->command(command, &answer);
            return answer;
        });
    }

    // Starts the reader and taps until it has read a tap, then until it has
    // read every tap sent: what the panel sent before the reader's run began is
    // thrown away, and a test's own samples must come after all of these.
    bool startReading(TsReadRawThread &reader, bool startup = false)
    {
        if (!panel.started || !reader.Start(startup))
            return false;
        // Each tap at a raw x of its own, which the reader's thread notes as it
        // tells the tap's end, before it reads on. Once one tap is read, every
        // later one is read too.
        auto ended = std::make_shared<std::atomic<int>>(0);
        const int point = reader.currentPoint;
        const auto note = [ended, point, r = &reader] {
            const QVector<TsReadRawThread::RawSample> press = r->samples(point);
            if (!press.isEmpty())
                *ended = press.last().x;
        };
        QObject context;
        QObject::connect(&reader, &TsReadRawThread::Signals_touchScreenReleased, &context, note,
                         Qt::DirectConnection);
        QObject::connect(&reader, &TsReadRawThread::Signals_touchScreenClicked, &context, note,
                         Qt::DirectConnection);
        int sent = 0;
        while (*ended == 0 && sent < 100) {
            line(QStringLiteral("touch samples %1,1").arg(++sent));
            QTest::qWaitFor([&] { return *ended != 0; }, 200);
        }
        return QTest::qWaitFor([&] { return *ended == sent; }, 30000);
    }

    // One tap on each target, as the calibration screen takes them, after
    // startReading: the next target is shown once this one's own press has
    // ended. False when a target was not taken by a short press.
    bool pressTargets(TsReadRawThread &reader,
                      const QPoint (&raw)[TsReadRawThread::kTargets] = kIdealRaw)
    {
        QSignalSpy taps(&reader, &TsReadRawThread::Signals_touchScreenReleased);
        QSignalSpy holds(&reader, &TsReadRawThread::Signals_touchScreenClicked);
        for (int i = 0; i < TsReadRawThread::kTargets; ++i) {
            const int before = taps.count();
            reader.currentPoint = i;
            line(QStringLiteral("touch samples %1,%2 %1,%2").arg(raw[i].x()).arg(raw[i].y()));
            if (!QTest::qWaitFor([&] { return taps.count() + holds.count() > before; }, 30000))
                return false;
            const QVector<TsReadRawThread::RawSample> s = reader.samples(i);
            if (!holds.isEmpty() || s.isEmpty() || s.last().x != raw[i].x()
                || s.last().y != raw[i].y())
                return false;
        }
        return true;
    }

    ModelThread<TouchModel> panel;

private:
    static qint64 now() { return s_now; }
    static inline std::atomic<qint64> s_now {0};
};

#endif // TOUCHRIG_H
