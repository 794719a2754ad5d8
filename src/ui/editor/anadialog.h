#ifndef ANADIALOG_H
#define ANADIALOG_H

#include "TestCfg/rundevices.h"
#include "data/patientinfo.h"
#include "data/projectinfo.h"
#include "data/testres.h"

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <memory>

class AnaDialogForm;
class ProjectThread;
class QLabel;
class QTimer;
class WaveImage;

// Runs a project on the panel in the drawer with the ordinary run engine and
// shows it to the engineer: the step and its seconds, the absorbance of each
// cycle of a chosen test as a plot and a list, and at the end a plain list of
// the results. Nothing is stored, printed or sent from here.
class AnaDialog : public QDialog
{
    Q_OBJECT

public:
    // The page shown first.
    enum ANATYPE { Progress = 0, Project = 1, Report = 2 };

    AnaDialog(ProjectInfo &project, PatientInfo &patient, ANATYPE type, QWidget *parent = nullptr,
              const RunDevices &devices = RunDevices());
    ~AnaDialog() override;

    AnaDialogForm *form() const { return ui; }
    ProjectThread *run() const { return m_run.get(); }
    const QVector<QLabel *> &testLabels() const { return m_labels; }
    WaveImage *plot() const { return m_plot; }
    int chosenTest() const { return m_chosen; }

    // One line of the absorbance list.
    static QString absorbanceText(double a);
    // One line of the result list; unitSetting 0 converts to conventional
    // units. A test without a result or without any absorbance reads "ERR".
    static QString resultLine(const TestInfo &test, const TestRes &res, int unitSetting);

    static const QString selButtonStyle;
    static const QString unselButtonStyle;

public slots:
    void updateTime();
    void updatedisplay(QString name);
    void displaywave();
    void selTest(int index);
    void showReport();
    void cancel();
    void left();
    void right();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildForm();

    AnaDialogForm *ui;
    WaveImage *m_plot = nullptr;
    ProjectInfo m_project;
    PatientInfo m_patient;
    RunDevices m_devices;
    std::unique_ptr<ProjectThread> m_run;
    int m_lastStep = 0;
    ANATYPE m_type;
    int m_stepSeconds = 0;
    int m_runSeconds = 0;
    int m_cancel = 0;
    int m_chosen = 0;
    QVector<QLabel *> m_labels;
    QTimer *m_timer;
    qreal m_testInfoPointSize = 0;
};

#endif // ANADIALOG_H
