#ifndef BOARDRIG_H
#define BOARDRIG_H

#include "CmdComm/comdata.h"
#include "device/cls_comcyclethread.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "instrumentrig.h"
#include "temproot.h"

#include <QJsonObject>

#include <memory>

// The 747 board model on its own pseudo-terminal in a fresh root, with the
// link, both controllers and the synchronous channel talking to it.
class BoardRig
{
public:
    explicit BoardRig(const QJsonObject &section = QJsonObject())
        : sim(section)
        , model(sim.model)
        , error(sim.error)
    {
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
    }

    bool ok() const { return root.isValid() && sim.started && link->isOpen(); }

    template<typename F>
    auto onModel(F f) -> decltype(f())
    {
        return sim.onModel(f);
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
    ModelThread<Board747Model> sim;
    Board747Model *model;
    const QString &error;
    std::unique_ptr<Comdata> link;
    std::unique_ptr<MotorCtl> motor;
    std::unique_ptr<TempCtl> temp;
    std::unique_ptr<CLS_ComCycleThread> channel;
};

#endif // BOARDRIG_H
