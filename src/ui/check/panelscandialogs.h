#ifndef PANELSCANDIALOGS_H
#define PANELSCANDIALOGS_H

#include "panelacceptance.h"
#include "widgets/basestyledialog.h"

#include <QPointer>

class QRCtrl;
class TVXPushButton;

// What the panel scan screens share: the Back button, the prompt, the
// acceptance of each delivered code (one at a time) and the retest question
// on every close. Each member arms its own reader. Deleted on close.
class PanelScanDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    ~PanelScanDialog() override;

    TVXPushButton *backButton() const { return m_back; }
    PanelAcceptance &acceptance() { return m_acceptance; }
    QString prompt() const;

protected:
    PanelScanDialog(PanelAcceptance::Member member, const char *name, const char *backName,
                    int &first, int &lot, ProjectInfo &project, QVector<CorrectInfo> &corrections,
                    QWidget *parent);

    // Waits for the next code.
    virtual void rearm() = 0;
    // Keeps waiting after a box that judged no code: a code the reader
    // decoded while the box was open is on its way and must not be cleared.
    virtual void resume() = 0;
    void runAcceptance();
    // 300 ms beep when the sound setting is on; never blocks.
    void decodeBeep();
    bool busy() const { return m_busy; }

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void setvolume();

private:
    PanelAcceptance m_acceptance;
    TVXPushButton *m_back = nullptr;
    bool m_busy = false;
    bool m_buzzerOn = false;
};

// The built-in scan engine.
class EnginecodeDialog : public PanelScanDialog
{
    Q_OBJECT

public:
    EnginecodeDialog(int &first, int &lot, ProjectInfo &project, QVector<CorrectInfo> &corrections,
                     QWidget *parent = nullptr);
    ~EnginecodeDialog() override;

private slots:
    void displayCode();
    void resetScan();
    void getwrongcode();

private:
    void rearm() override;
    void resume() override;
};

// The handheld code reader.
class ScanBarcodeDialog : public PanelScanDialog
{
    Q_OBJECT

public:
    ScanBarcodeDialog(int &first, int &lot, ProjectInfo &project, QVector<CorrectInfo> &corrections,
                      QWidget *parent = nullptr);
    ~ScanBarcodeDialog() override;

private slots:
    void displayCode();
    void resetScan();

private:
    void rearm() override;
    void resume() override;
};

// The QR camera, the first of QRCtrl::GQRCtrlMap.
class CaScanBarcodeDialog : public PanelScanDialog
{
    Q_OBJECT

public:
    CaScanBarcodeDialog(int &first, int &lot, ProjectInfo &project,
                        QVector<CorrectInfo> &corrections, QWidget *parent = nullptr);
    ~CaScanBarcodeDialog() override;

private slots:
    void getwrongcode();
    void resetScan();
    void DecodeQRCodeSuccess();

private:
    void rearm() override;
    void resume() override;

    // Gone when the camera is unplugged while the screen is open.
    QPointer<QRCtrl> m_camera;
};

// The phone on the Bluetooth link; the link delivers its codes to displayCode().
class BlueScanBarcodeDialog : public PanelScanDialog
{
    Q_OBJECT

public:
    BlueScanBarcodeDialog(int &first, int &lot, ProjectInfo &project,
                          QVector<CorrectInfo> &corrections, QWidget *parent = nullptr);
    ~BlueScanBarcodeDialog() override;

public slots:
    void displayCode();

private slots:
    void resetScan();

private:
    void rearm() override;
    void resume() override;
};

#endif // PANELSCANDIALOGS_H
