/*
 * The four panel scan screens each wait on one code reader and pass every delivered code to the
 * shared PanelAcceptance pass through runAcceptance(). The base class builds the Back button,
 * draws the prompt, beeps on a decode and asks the retest question on close. Each subclass arms
 * its own reader and supplies rearm() for after a refused code and resume() for after a box that
 * judged no code. Shared state is the VorikaCode singleton, cleared before each wait, and
 * GlobalVariable::g_mapCriticalItems, whose non-empty state marks a pending retest and changes
 * both the prompt and the close.
 */
#include "panelscandialogs.h"

#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "device/barcodectl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "links/bluetoothconnect.h"
#include "logger.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPainter>

PanelScanDialog::PanelScanDialog(PanelAcceptance::Member member, const char *name,
                                 const char *backName, int &first, int &lot, ProjectInfo &project,
                                 QVector<CorrectInfo> &corrections, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_acceptance(member, lot, project, corrections)
{
    Q_UNUSED(first); // shared signature; no screen gives it a meaning
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QLatin1String(name));
    // The fixed 800x600 size matches the absolute positions used here and in the drawn prompt,
    // such as the Back button at (89, 511) and the text band at y 280.
    resize(800, 600);
    setWindowTitle(tr("Dialog"));
    m_back = new TVXPushButton(this);
    m_back->setObjectName(QLatin1String(backName));
    m_back->move(89, 511);
    m_back->setPicName(QStringLiteral(":/images/bubutton"));
    m_back->setText(tr("返    回"));
    QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    // Only the Engine and Serial screens shrink the Back caption, to 12 pt when the language index
    // is 3; the Camera and Phone screens keep the base size.
    const bool smallInRussian = member == PanelAcceptance::Member::Engine
            || member == PanelAcceptance::Member::Serial;
    if (smallInRussian && GlobalVariable::slanguage == 3)
        font.setPointSize(12);
    m_back->setFont(font, false);
    connect(m_back, &QPushButton::clicked, this, &QDialog::close);
    PanelCatalog::initResources();
    // Fills the acceptance's panel id to base name map from the database, which getProjectName()
    // later reads; an id missing from it has no entry in the map.
    SqliteInterface::Instance()->getProjectName(m_acceptance.projectNames);
    // The screen deletes itself once closed, so the subclass destructors that stop the readers and
    // the buzzer reset run when the screen goes.
    setAttribute(Qt::WA_DeleteOnClose);
}

PanelScanDialog::~PanelScanDialog()
{
    // Whatever closed the screen, a decode beep never stays on.
    if (m_buzzerOn)
        setvolume();
}

QString PanelScanDialog::prompt() const
{
    // An empty critical-items map means no retest is pending, so the plain prompt shows; otherwise
    // the prompt names the panel of spanellotindex.panelid.
    if (GlobalVariable::g_mapCriticalItems.isEmpty())
        return tr("请扫描盘片信息");
    return tr("复测：%1\n请扫描盘片信息")
            .arg(PanelAcceptance::displayName(GlobalVariable::spanellotindex.panelid));
}

void PanelScanDialog::runAcceptance()
{
    // One acceptance at a time: a code delivered while a box is open waits
    // for the re-arm instead of starting a second pass.
    if (m_busy)
        return;
    // The flag stays set for the whole pass: run() may open modal boxes whose event loop delivers
    // further codes, and those hit the guard above.
    m_busy = true;
    const PanelAcceptance::Outcome outcome = m_acceptance.run();
    m_busy = false;
    // Accept and Close end the screen; only Rearm keeps it open, and rearm() then clears the
    // previous code and waits for a new one.
    switch (outcome) {
    case PanelAcceptance::Outcome::Accept:
        accept();
        break;
    case PanelAcceptance::Outcome::Close:
        close();
        break;
    case PanelAcceptance::Outcome::Rearm:
        rearm();
        break;
    }
}

void PanelScanDialog::decodeBeep()
{
    // Only volume setting 1 sounds the buzzer; any other value leaves it silent and m_buzzerOn
    // false.
    if (DeviceSettingIni::Instance()->getVolume().volume != 1)
        return;
    // The buzzer is switched on here and off by setvolume() 300 ms later; m_buzzerOn lets the
    // destructor switch it off if the screen goes first.
    SPIdataThread::Instance()->writeRegister(Fpga::kBuzzerReg, 1);
    m_buzzerOn = true;
    Clock::singleShot(300, this, [this] { setvolume(); });
}

void PanelScanDialog::setvolume()
{
    SPIdataThread::Instance()->writeRegister(Fpga::kBuzzerReg, 0);
    m_buzzerOn = false;
}

void PanelScanDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(16));
    painter.drawText(QRect(0, 280, 800, 50), Qt::AlignCenter, prompt());
}

void PanelScanDialog::closeEvent(QCloseEvent *event)
{
    // With no retest pending the close goes through without a question.
    if (GlobalVariable::g_mapCriticalItems.isEmpty()) {
        event->accept();
        return;
    }
    PanelAcceptance::Box box;
    box.yesNo = true;
    box.text = tr("取消复测将无法校验上次检测结果。确认取消复测？");
    // The question goes through the acceptance's Ask function, so one installed with setAsk()
    // answers this box too.
    if (m_acceptance.ask(box)) {
        // Answering yes drops the pending retest, so the next check is no longer a retest.
        GlobalVariable::g_mapCriticalItems.clear();
        event->accept();
        return;
    }
    event->ignore();
    // resume() and not rearm(): a code the reader decoded while the box was open may still be on
    // its way, and clearing would lose it.
    resume();
}

EnginecodeDialog::EnginecodeDialog(int &first, int &lot, ProjectInfo &project,
                                   QVector<CorrectInfo> &corrections, QWidget *parent)
    : PanelScanDialog(PanelAcceptance::Member::Engine, "EnginecodeDialog", "pushButton_Back", first,
                      lot, project, corrections, parent)
{
    // Clearing before the engine starts keeps a code left from an earlier screen from being judged
    // as this screen's panel.
    VorikaCode::Instance()->clearInfo();
    ScanEngineCtl *engine = ScanEngineCtl::Instance();
    connect(engine, &ScanEngineCtl::getcode, this, &EnginecodeDialog::displayCode,
            Qt::UniqueConnection);
    connect(engine, &ScanEngineCtl::getwrongcode, this, &EnginecodeDialog::getwrongcode,
            Qt::UniqueConnection);
    // The thread is started before resetScan() triggers the first read.
    engine->StartThread();
    resetScan();
}

EnginecodeDialog::~EnginecodeDialog()
{
    // Stopping the engine thread here releases the reader on every way the screen ends.
    ScanEngineCtl::Instance()->StopThread();
}

void EnginecodeDialog::displayCode()
{
    // The beep comes first because run() may block on a modal box.
    decodeBeep();
    runAcceptance();
}

void EnginecodeDialog::resetScan()
{
    // The order is clear, drop pending input, then trigger, so the first code taken comes from
    // this trigger.
    ScanEngineCtl::Instance()->ClearBarCodeInfo();
    // An earlier screen's trigger (the patient screen's for the record number)
    // may have been answered after it let go of the reader: only what this
    // trigger reads is taken.
    ScanEngineCtl::Instance()->dropInput();
    ScanEngineCtl::Instance()->SetScan();
}

void EnginecodeDialog::getwrongcode()
{
    // Trigger again only: clearing here could wipe a panel code the reader
    // decoded after the wrong one and has not yet delivered.
    if (!busy())
        ScanEngineCtl::Instance()->SetScan();
}

void EnginecodeDialog::resume()
{
    if (!busy())
        ScanEngineCtl::Instance()->SetScan();
}

void EnginecodeDialog::rearm()
{
    // The reader stops itself after each panel code.
    ScanEngineCtl::Instance()->StartThread();
    // Restarting the thread is needed because it stopped after the last code; resetScan() then
    // clears and triggers.
    resetScan();
}

ScanBarcodeDialog::ScanBarcodeDialog(int &first, int &lot, ProjectInfo &project,
                                     QVector<CorrectInfo> &corrections, QWidget *parent)
    : PanelScanDialog(PanelAcceptance::Member::Serial, "ScanBarcodeDialog", "pushButton_Back",
                      first, lot, project, corrections, parent)
{
    VorikaCode::Instance()->clearInfo();
    resetScan();
}

ScanBarcodeDialog::~ScanBarcodeDialog()
{
    // Closing the port releases the handheld reader for the next screen.
    BarCodeCtl::Instance()->CloseComm();
}

void ScanBarcodeDialog::displayCode()
{
    // Codes read while this acceptance runs are not taken.
    disconnect(BarCodeCtl::Instance(), &BarCodeCtl::getcode, this, &ScanBarcodeDialog::displayCode);
    // Delivery stays disconnected for the whole pass; rearm() or resume() reconnects it.
    runAcceptance();
}

void ScanBarcodeDialog::resetScan()
{
    BarCodeCtl::Instance()->ClearBarCodeInfo();
    // Clearing first drops a code buffered during the last pass, then resume() reconnects
    // delivery.
    resume();
}

void ScanBarcodeDialog::resume()
{
    // UniqueConnection keeps a resume() after a refused close from adding a second connection
    // while delivery is already connected, which would run each code twice.
    connect(BarCodeCtl::Instance(), &BarCodeCtl::getcode, this, &ScanBarcodeDialog::displayCode,
            Qt::UniqueConnection);
}

void ScanBarcodeDialog::rearm()
{
    resetScan();
}

CaScanBarcodeDialog::CaScanBarcodeDialog(int &first, int &lot, ProjectInfo &project,
                                         QVector<CorrectInfo> &corrections, QWidget *parent)
    : PanelScanDialog(PanelAcceptance::Member::Camera, "CaScanBarcodeDialog", "pushButton_back",
                      first, lot, project, corrections, parent)
{
    // Only the first registered camera is used; an empty map leaves m_camera null.
    if (!QRCtrl::GQRCtrlMap.isEmpty())
        m_camera = QRCtrl::GQRCtrlMap.first();
    // With no camera the screen still opens, but no code can arrive, and only Back leaves it.
    if (m_camera) {
        connect(m_camera, &QRCtrl::DecodeSuccess, this, &CaScanBarcodeDialog::DecodeQRCodeSuccess,
                Qt::UniqueConnection);
        connect(m_camera, &QRCtrl::getwrongcode, this, &CaScanBarcodeDialog::getwrongcode,
                Qt::UniqueConnection);
    } else {
        qDebug() << "QR camera scan opened with no camera registered";
    }
    VorikaCode::Instance()->clearInfo();
    // The receive loop is started before resetScan() triggers the camera.
    if (m_camera)
        m_camera->Start();
    resetScan();
}

CaScanBarcodeDialog::~CaScanBarcodeDialog() = default;

void CaScanBarcodeDialog::getwrongcode()
{
    // Trigger again only: the loop still runs and may have decoded a panel
    // code after the wrong one; clearing here would wipe it.
    if (m_camera && !busy())
        m_camera->QRCtrlSetCamara();
}

void CaScanBarcodeDialog::resetScan()
{
    VorikaCode::Instance()->clearInfo();
    // The QR code is cleared again before each trigger, and the trigger is skipped when the camera
    // is gone.
    if (m_camera)
        m_camera->QRCtrlSetCamara();
}

void CaScanBarcodeDialog::DecodeQRCodeSuccess()
{
    decodeBeep();
    runAcceptance();
}

void CaScanBarcodeDialog::resume()
{
    // No trigger while a pass runs; the end of the pass re-arms the camera.
    if (m_camera && !busy())
        m_camera->QRCtrlSetCamara();
}

void CaScanBarcodeDialog::rearm()
{
    // The receive loop stops by itself after each decoded code.
    if (m_camera)
        m_camera->Start();
    resetScan();
}

BlueScanBarcodeDialog::BlueScanBarcodeDialog(int &first, int &lot, ProjectInfo &project,
                                             QVector<CorrectInfo> &corrections, QWidget *parent)
    : PanelScanDialog(PanelAcceptance::Member::Phone, "BlueScanBarcodeDialog", "pushButton_back",
                      first, lot, project, corrections, parent)
{
    // The phone link has no start or trigger: connecting delivery is all that arms it.
    VorikaCode::Instance()->clearInfo();
    resetScan();
}

BlueScanBarcodeDialog::~BlueScanBarcodeDialog() = default;

void BlueScanBarcodeDialog::displayCode()
{
    // Codes that arrive while this acceptance runs are not taken.
    disconnect(BluetoothConnect::Instance(), &BluetoothConnect::getcode, this,
               &BlueScanBarcodeDialog::displayCode);
    runAcceptance();
}

void BlueScanBarcodeDialog::resetScan()
{
    connect(BluetoothConnect::Instance(), &BluetoothConnect::getcode, this,
            &BlueScanBarcodeDialog::displayCode, Qt::UniqueConnection);
}

void BlueScanBarcodeDialog::rearm()
{
    resetScan();
}

void BlueScanBarcodeDialog::resume()
{
    // Reconnecting after a box is all the phone link needs; UniqueConnection keeps it to one
    // connection.
    resetScan();
}
