#ifndef HL7CHECKDIALOG_H
#define HL7CHECKDIALOG_H

#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "data/vorikacode.h"
#include "linkedlist.h"
#include "widgets/basestyledialog.h"

#include <QDate>
#include <QMap>
#include <QVector>

#include <functional>

class MotorSpeedRecord;
class QCheckBox;
class QStackedWidget;
class QTableWidget;
class TVXPushButton;

// The worklist of patient orders pushed by the links, ten to a page. A tapped
// row starts a check for that order (NewCheck()); ticked rows can be deleted.
class HL7CheckDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit HL7CheckDialog(QWidget *parent = nullptr);
    ~HL7CheckDialog() override;

    TVXPushButton *pushButton_left = nullptr;
    TVXPushButton *pushButton_right = nullptr;
    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton_remove = nullptr;
    QStackedWidget *stackedWidget = nullptr;

    void NewCheck();
    bool ChkCameraExist();
    void InsertLinkedList(QDialog *dialog);
    bool CheckPanel();
    void Startspeedrecord();

    QCheckBox *rowBox(int index) const { return m_rowBoxes.value(index); }
    // The orders the pages show, as read at the last rebuild.
    const QVector<PatientGet> &shownOrders() const { return m_shown; }

    // Age in days of a birth date written year first ("yyyyMMdd", "yyyy-MM-dd"
    // or "yyyy/MM/dd", time of day ignored); -1 when it cannot be read or lies
    // after today.
    static int ageInDays(const QString &birthDate, const QDate &today);

    // Tests answer the modal screens of the check driver and replace the
    // calibration request, which goes out to the maker's server.
    static void setModalRunner(std::function<int(QDialog &)> runner);
    static void setCalibrationRequest(std::function<void()> request);

    // Shows the new orders a link announces (its getpatient()) while open.
    void connectOrders(QObject *link);

signals:
    // The panel was seen; the check screen follows (lot number, corrections
    // and project of the scan).
    void checkReady(int lot, const QVector<CorrectInfo> &corrections, const ProjectInfo &project);

public slots:
    void displayRDPatient();
    void pageUp();
    void pageDown();
    void displayPatient(int row, int column);
    void Remove();
    void Stopspeedrecord();

private:
    void runCheckScreen(int lot, QVector<CorrectInfo> &corrections, ProjectInfo &project);
    int runModal(QDialog &dialog);
    bool readerFault(bool fatal);

    LinkedList *m_head = nullptr;
    QTableWidget *m_table = nullptr;
    QMap<int, QCheckBox *> m_rowBoxes;
    MotorSpeedRecord *m_speedRecord = nullptr;
    QVector<PatientGet> m_shown;
    QString m_runFolder;
};

#endif // HL7CHECKDIALOG_H
