#ifndef EDITORRIG_H
#define EDITORRIG_H

#include "TestCfg/rundevices.h"
#include "device/cls_comcyclethread.h"
#include "input/phoneticcfg.h"
#include "instrumentrig.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/editor/projectdialog.h"
#include "ui/editor/projectdialog_p.h"
#include "windowtap.h"

#include <QJsonObject>
#include <QPointer>
#include <QtTest>

#include <memory>

// The project editor on a simulated instrument, shown as the main window
// shows it.
class EditorRig
{
public:
    explicit EditorRig(const QJsonObject &board = QJsonObject {{"firmware", 140}},
                       const QJsonObject &fpga = QJsonObject())
        : rig(board, fpga)
    {
        channel = std::make_unique<CLS_ComCycleThread>(rig.link.get(), rig.motor.get());
        // The name's pinyin keyboard reads its dictionary once per process.
        rig.root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n"));
        PhoneticCfg::Instance();
    }
    ~EditorRig()
    {
        delete editor.data();
        channel.reset();
    }

    RunDevices devices()
    {
        RunDevices d;
        d.spi = SPIdataThread::Instance();
        d.board = rig.link.get();
        d.motor = rig.motor.get();
        d.temp = rig.temp.get();
        d.mcu = rig.mcu.get();
        d.flash = rig.flash.get();
        d.collect = rig.collect.get();
        d.channel = channel.get();
        d.device = DeviceSettingIni::Instance();
        d.optics = rig.optics.get();
        return d;
    }

    ProjectDialog *open()
    {
        delete editor.data();
        editor = new ProjectDialog(nullptr, devices());
        editor->show();
        (void)QTest::qWaitForWindowExposed(editor);
        return editor;
    }
    ProjectDialogForm *form() const { return editor->form(); }

    // Taps a widget as a finger does; every message box it brings up is
    // answered with its first button. Returns the boxes seen, in order.
    static QStringList tap(QWidget *w, int answers = 1)
    {
        QList<ModalScript::Step> steps;
        for (int i = 0; i < answers; ++i)
            steps << [](QWidget *box) { ModalScript::tapButton(box, 0); };
        ModalScript script(steps);
        windowTap(w);
        return script.seen;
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

    InstrumentRig rig;
    std::unique_ptr<CLS_ComCycleThread> channel;
    QPointer<ProjectDialog> editor;
};

#endif // EDITORRIG_H
