#ifndef PATIENTINFORMATIONDIALOG_H
#define PATIENTINFORMATIONDIALOG_H

#include "data/projectinfo.h"
#include "widgets/basestyledialog.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <functional>

class IDCardCtl;
class ProjectThread;
class QComboBox;
class QLabel;
class QLineEdit;
class QRCtrl;
class TVXPushButton;

// Who the sample of a running patient check belongs to: typed, scanned into
// the record number by a code reader, or read from an identity card (Chinese
// interface). Next fills GlobalVariable::spatient and accepts.
class PatientInformationDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    PatientInformationDialog(ProjectThread &thread, ProjectInfo &project,
                             QWidget *parent = nullptr);
    ~PatientInformationDialog() override;

    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_age = nullptr;
    QComboBox *comboBox = nullptr;
    TVXPushButton *pushButton_sex = nullptr;
    QLineEdit *lineEdit_id = nullptr;
    TVXPushButton *pushButton_office = nullptr;
    TVXPushButton *pushButton_patienttype = nullptr;
    QLineEdit *lineEdit_identity = nullptr;
    QLabel *label_identity = nullptr;
    QLabel *label = nullptr;
    TVXPushButton *pushButton_Next = nullptr;
    TVXPushButton *pushButton_Cancel = nullptr;

    QString sexCode() const { return m_sex; }

    // Age group of the reference ranges of sex "other".
    static QString ageGroup(int ageDays);
    // The panel's items (measured, then derived) that the table of sex
    // "other" lists; needsRanges is set when one of them has no limits.
    static QStringList otherRangeItems(const ProjectInfo &project, const QString &group,
                                       bool *needsRanges, bool *tableFound);

    // Tests answer the message boxes and pickers.
    static void setModalRunner(std::function<int(QDialog &)> runner);

signals:
    void linetext(QString text);
    // Sex "other" with items lacking limits: the range editor is opened here.
    void rangesNeeded(QString group, QStringList items);

public slots:
    void next();
    void cancel();
    void setSex();
    void setsex(QString sex);
    void setOffice();
    void setoffice(QString office);
    void setPatienttype();
    void setpatienttype(QString patienttype);
    void settext(QString id);
    void settext_qrctrl(QString id);
    void continue_scan();
    void engine_continue_scan();
    void setvolume();
    void setCommitString(QString text);
    void sendsystext();
    void GetPatient(QByteArray data);

private:
    void InitDialog();
    void armReader();
    void releaseReader();
    int runModal(QDialog &dialog);
    void message(const QString &text);

    ProjectThread &m_thread;
    IDCardCtl *m_idCard = nullptr;
    QPointer<QRCtrl> m_camera; // gone when the camera is unplugged
    QString m_sex;
    ProjectInfo m_project;
    bool m_buzzerOn = false;
};

#endif // PATIENTINFORMATIONDIALOG_H
