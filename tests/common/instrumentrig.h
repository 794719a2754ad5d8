#ifndef INSTRUMENTRIG_H
#define INSTRUMENTRIG_H

#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "board747model.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "fpgamodel.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "platform/clock.h"
#include "simthread.h"
#include "temproot.h"
#include "timescalefloor.h"

#include <QJsonObject>

#include <memory>

// One simulator model started on the current root, in a thread of its own so
// that the program's blocking serial, SPI and GPIO calls can be answered.
template<typename Model>
class ModelThread
{
    TimeScaleFloor m_floor; // first: the model runs on the floor's clock

public:
    explicit ModelThread(const QJsonObject &section = QJsonObject())
        : model(new Model)
    {
        started = m_thread.add(model, section, &error);
    }

    // Runs f in the model's thread and returns its result.
    template<typename F>
    auto onModel(F f) -> decltype(f())
    {
        return SimThread::onModel(model, f);
    }
    void event(const QJsonObject &e) { SimThread::event(model, e); }

    Model *model; // the thread's
    bool started = false;
    QString error;

private:
    SimThread m_thread; // last: stops and deletes the model first
};

// The whole measuring instrument on a fresh root: the 747 board and a loaded
// FPGA with its photometer, the settings stores of the installation directory
// and every controller the self-check drives, all talking to the models.
// Header only: the simulator models link with the tests that use it.
class InstrumentRig
{
public:
    InstrumentRig(const QJsonObject &boardSection, const QJsonObject &fpgaSection)
        : board(boardSection)
        , fpga(loaded(fpgaSection))
        , device(std::make_unique<DeviceSettingIni>())
        , optics(std::make_unique<CfgSettingIni>())
        , link(std::make_unique<Comdata>())
        , motor(std::make_unique<MotorCtl>(link.get()))
        , temp(std::make_unique<TempCtl>(link.get()))
        , mcu(std::make_unique<McuCtl>(SPIdataThread::Instance(), link.get(), motor.get(),
                                       device.get(), optics.get()))
        , flash(std::make_unique<XenonFlashCtl>(SPIdataThread::Instance()))
        , collect(std::make_unique<CollectCtl>(SPIdataThread::Instance()))
    { }
    ~InstrumentRig()
    {
        collect.reset();
        flash.reset();
        mcu.reset();
        temp.reset();
        motor.reset();
        link.reset(); // before the board model goes
    }

    bool ok() const { return root.isValid() && board.started && fpga.started && link->isOpen(); }
    QString error() const { return board.error + fpga.error; }

    TempRoot root;
    ModelThread<Board747Model> board;
    ModelThread<FpgaModel> fpga;
    std::unique_ptr<DeviceSettingIni> device;
    std::unique_ptr<CfgSettingIni> optics;
    std::unique_ptr<Comdata> link;
    std::unique_ptr<MotorCtl> motor;
    std::unique_ptr<TempCtl> temp;
    std::unique_ptr<McuCtl> mcu;
    std::unique_ptr<XenonFlashCtl> flash;
    std::unique_ptr<CollectCtl> collect;

private:
    static QJsonObject loaded(QJsonObject fpgaSection)
    {
        fpgaSection.insert(QStringLiteral("configured"), true);
        return fpgaSection;
    }
};

#endif // INSTRUMENTRIG_H
