#ifndef BOARDRIG_H
#define BOARDRIG_H

#include "CmdComm/comdata.h"
#include "board747model.h"
#include "cls_comcyclethread.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "temproot.h"

#include <QJsonObject>
#include <QThread>

#include <memory>

// The 747 board model on its own pseudo-terminal in a fresh root, running in a
// thread of its own so that a test may block in a command, with the link,
// both controllers and the synchronous channel talking to it.
class BoardRig
{
public:
    explicit BoardRig(const QJsonObject &section = QJsonObject())
    {
        model = new Board747Model;
        model->moveToThread(&simThread);
        simThread.start();
        started = onModel([&] { return model->start(section, &error); });
        link = std::make_unique<Comdata>();
        motor = std::make_unique<MotorCtl>(link.get());
        temp = std::make_unique<TempCtl>(link.get());
        channel = std::make_unique<CLS_ComCycleThread>(link.get(), motor.get());
    }
    ~BoardRig()
    {
        channel.reset();
        temp.reset();
        motor.reset();
        link.reset();
        onModel([&] {
            model->stop();
            return true;
        });
        simThread.quit();
        simThread.wait();
        delete model;
    }

    bool ok() const { return root.isValid() && started && link->isOpen(); }

    // Runs f in the model's thread and returns its result.
    template<typename F>
    auto onModel(F f) -> decltype(f())
    {
        decltype(f()) result {};
        QMetaObject::invokeMethod(model, f, Qt::BlockingQueuedConnection, &result);
        return result;
    }
    // Frames the board received with the given command code.
    int received(uchar cmd)
    {
        return onModel([&] {
            int n = 0;
            for (const auto &r : model->received())
                n += uchar(r.frame.at(1)) == cmd ? 1 : 0;
            return n;
        });
    }

    TempRoot root;
    QThread simThread;
    Board747Model *model = nullptr;
    QString error;
    bool started = false;
    std::unique_ptr<Comdata> link;
    std::unique_ptr<MotorCtl> motor;
    std::unique_ptr<TempCtl> temp;
    std::unique_ptr<CLS_ComCycleThread> channel;
};

#endif // BOARDRIG_H
