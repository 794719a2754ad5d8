#ifndef CHECKRESULTDIALOG_H
#define CHECKRESULTDIALOG_H

#include "resultprintcontext.h"

#include "TestCfg/rundevices.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "data/testres.h"
#include "device/drawerwatch.h"

#include <QDialog>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <functional>

class PrinterCtl;
class ProjectThread;
class QRCtrl;
class ReportDelegate;
class ReportTableWidget;

namespace Ui {
class CheckResultDialog;
}

// The last screen of every check: completes the check's record, takes the
// fault, cancel or report path (store, show, print), then runs the drawer
// phase in which the used panel is taken out, with the guidance the check
// calls for. finished() ends the check once the drawer is in again.
class CheckResultDialog : public QDialog
{
    Q_OBJECT

public:
    // Runs a modal dialog and returns its result; exec() unless a test answers.
    using ModalRunner = std::function<int(QDialog &dialog)>;
    static void setModalRunner(ModalRunner runner); // empty: exec()
    // Tests: fault bits that stand in for the run's (the run keeps its own private).
    static void setRunBitsOverride(bool active, quint32 bits = 0);

    // devices: the drawer, rotor and temperature controllers (null fields:
    // the program's); printer: the thermal printer (null: the program's).
    CheckResultDialog(ProjectThread &run, ProjectInfo &project,
                      const QMap<QString, TestRes> &results, GlobalVariable::analyzetype type,
                      QWidget *parent = nullptr, const RunDevices &devices = RunDevices(),
                      PrinterCtl *printer = nullptr);
    ~CheckResultDialog() override;

    Ui::CheckResultDialog *form() const { return ui; }
    ReportTableWidget *table() const { return m_table.data(); }
    int phase() const { return m_phase; }
    int ticks() const { return m_drawer.reads(); }
    int sign() const { return m_sign; }
    const ResultPrintContext &printContext() const { return m_ctx; }
    static void getTestCounts(int &n);

    static constexpr int kDrawerTickMs = 200;
    static constexpr int kRotorWaitMs = 30000;

signals:
    void finished();

public slots:
    void Chamber_Out();
    void Chamber_In();
    void updatetime_ChamberOut();
    void updatetime_ChamberIn();
    void shutdown();
    void Reportprint();
    void Errorprint();
    void QCprint();
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    void fillRecord();
    void installOtherSexRanges();
    void stopReaders();
    void faultOrCancel(bool fault);
    void waitForRotor();
    void showReport();
    void patientSteps();
    void qcSteps();
    void showUIResult();
    void updatePageButtons();
    void followTable();
    void store(int valid);
    void sendOnCable(const AnalyzeResult &record);
    void sendOnBluetooth(const AnalyzeResult &record);
    void removeWorklistOrder();
    void tell(const QString &text);
    // Starts the drawer move and its watch.
    void moveDrawer(DrawerWatch::Move move);
    void drawerFault();
    void restart();
    void closeNormally();
    int runModal(QDialog &dialog);
    void writeSummaries();

    Ui::CheckResultDialog *ui;
    ProjectInfo m_project;
    QMap<QString, TestRes> m_results;
    QTimer m_timer;
    DrawerWatch m_drawer; // the drawer move under way, read on each tick
    int m_phase = 3;
    GlobalVariable::analyzetype m_type;
    QMap<QString, QString> m_chineseNames;
    QSharedPointer<ReportTableWidget> m_table;
    ReportDelegate *m_rule = nullptr;
    ProjectThread &m_run;
    int m_unitType;
    quint32 m_iqcBits; // the run's fault bits; fixed once the run has ended
    int m_sign = 0;
    QRCtrl *m_qr = nullptr;
    RunDevices m_dev;
    PrinterCtl *m_printer;
    ResultPrintContext m_ctx;
    QStringList m_notices;
    bool m_timerOnIn = false;
};

#endif // CHECKRESULTDIALOG_H
