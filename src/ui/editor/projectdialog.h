#ifndef PROJECTDIALOG_H
#define PROJECTDIALOG_H

#include "TestCfg/rundevices.h"
#include "anadialog.h"
#include "data/projectinfo.h"
#include "data/testinfo.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVector>

class ProjectDialogForm;
class TavrinIM;

// The engineer's panel project editor: the tests of a project with their
// holes, wavelengths, limits and factors (first tab), its mix script as a
// command list (second tab), the project files of "./VORIKA_Project", the
// drawer, and a run of the project on the inserted panel.
class ProjectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProjectDialog(QWidget *parent = nullptr, const RunDevices &devices = RunDevices());
    ~ProjectDialog() override;

    static QString folder() { return QStringLiteral("./VORIKA_Project"); }

    ProjectDialogForm *form() const { return ui; }
    AnaDialog *runScreen() const { return m_runScreen; }
    const ProjectInfo &project() const { return m_project; }
    const QVector<TestInfo> &workingTests() const { return m_tests; }
    QString projectDir() const { return m_projectDir; }
    QString projectFile() const { return m_projectFile; }

    TestInfo getTestInf() const;

signals:
    void exitprojectdialog();

public slots:
    void setCommitString(QString text);
    void set();
    void createOne();
    void set_task();
    void deleteCurrent();
    void clear();
    bool projectSet();
    void projectReset();
    // Opens a project file (not QDialog's open: the editor is shown, never opened).
    void open() override;
    void save();
    void start();
    void exit();
    void on_pushButton_12_clicked();
    void on_pushButton_18_clicked();

    // The command tab.
    void addstart();
    void addstop();
    void addwise();
    void adduc();
    void addspeed();
    void adddelay();
    void addsettemp();
    void addgear();
    void addspeedup();
    void addslowdown();
    void addpause();
    void cmdadd(QString &command);
    void cmdup();
    void cmddown();
    void cmddel();
    void loadcmds();
    void savecmds();

private:
    void buildTestTab();
    void buildCommandTab();
    void connectCommandTab();
    void showTest(const TestInfo &test);
    void rebuildList();
    bool selectedRow(int *row) const;
    void refuse(const QString &title, const QString &text, QWidget *parent = nullptr);
    void addCommand(const QString &command);
    // The service tasks behind "清除" and "修改": true when one ran.
    bool cleanUpTask();
    bool reimageTask();

    ProjectDialogForm *ui;
    ProjectInfo m_project;
    QVector<TestInfo> m_tests;
    QString m_projectDir;
    QString m_projectFile;
    // The "*"-separated mix sections of the file last opened and which one
    // is being edited; a save writes the others back unchanged.
    QStringList m_mixSections;
    int m_mixSection = 0;
    TavrinIM *m_keyboard = nullptr;
    QPointer<AnaDialog> m_runScreen; // the last run, kept until the next
    RunDevices m_devices;
};

#endif // PROJECTDIALOG_H
