#ifndef CONSOLERIG_H
#define CONSOLERIG_H

#include "TestCfg/rundevices.h"
#include "console/consoledispatcher.h"
#include "device/cls_comcyclethread.h"
#include "instrumentrig.h"
#include "rigdevices.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <mutex>

// The console's dispatcher on a simulated instrument, its replies kept in
// arrival order (worker threads reply too, hence the lock).
class ConsoleRig
{
public:
    explicit ConsoleRig(const QJsonObject &board = QJsonObject(),
                        const QJsonObject &fpga = QJsonObject())
        : rig(board, fpga)
    {
        channel = std::make_unique<CLS_ComCycleThread>(rig.link.get(), rig.motor.get());
        const auto sink = [this](const QByteArray &record) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_replies.append(record);
        };
        // A measurement whose samples never come replies through the collector.
        CollectCtl::setReplySink(sink);
        dispatcher = std::make_unique<ConsoleDispatcher>(devices(), sink);
    }
    ~ConsoleRig()
    {
        dispatcher.reset();
        CollectCtl::setReplySink(nullptr);
        channel.reset();
    }

    RunDevices devices() { return rigDevices(rig, channel.get(), nullptr); }

    void send(const QByteArray &request) { dispatcher->dispatch(request); }

    // A copy of its own: the list the threads append to is never shared.
    QList<QByteArray> replies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QList<QByteArray> copy;
        for (const QByteArray &r : qAsConst(m_replies))
            copy.append(QByteArray(r.constData(), r.size()));
        return copy;
    }
    QList<QByteArray> replies(uchar code)
    {
        QList<QByteArray> out;
        for (const QByteArray &r : replies()) {
            if (!r.isEmpty() && uchar(r.at(0)) == code)
                out.append(r);
        }
        return out;
    }
    void clearReplies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies.clear();
    }
    bool waitForReplies(uchar code, int count, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return replies(code).size() >= count; }, timeoutMs);
    }

    // Every frame the board has received, as spaced upper-case hex.
    QStringList frames()
    {
        return rig.board.onModel([this] {
            QStringList all;
            for (const auto &r : rig.board.model->received())
                all << QString::fromLatin1(r.frame.toHex(' ').toUpper());
            return all;
        });
    }
    // The frames of one board command among them.
    QStringList frames(uchar command)
    {
        QStringList out;
        const QString prefix
                = QStringLiteral("FC %1").arg(command, 2, 16, QLatin1Char('0')).toUpper();
        for (const QString &f : frames()) {
            if (f.startsWith(prefix))
                out << f;
        }
        return out;
    }
    // The DA levels the FPGA was given, in order: "channel=level".
    QStringList daWrites()
    {
        // Read in the model's thread, which records writes as the program
        // makes them; nothing of its list is shared with this thread.
        return rig.fpga.onModel([this] {
            QStringList out;
            for (quint32 w : rig.fpga.model->writes()) {
                const int reg = (w >> 16) & 0xFF;
                if (reg >= 0x60 && reg <= 0x6E)
                    out << QStringLiteral("%1=%2").arg(reg - 0x60).arg(w & 0xFFFF);
            }
            return out;
        });
    }

    InstrumentRig rig;
    std::unique_ptr<CLS_ComCycleThread> channel;
    std::unique_ptr<ConsoleDispatcher> dispatcher;

private:
    std::mutex m_mutex;
    QList<QByteArray> m_replies;
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

#endif // CONSOLERIG_H
