#ifndef CHECKSTART_H
#define CHECKSTART_H

#include "TestCfg/rundevices.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "data/storecheck.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class MotorSpeedRecord;
class PanelScanDialog;
struct CorrectInfo;
class QDialog;
class QWidget;

// The steps the check drivers share: the home screen's patient and QC
// drivers and the worklist's own copy of the patient driver.
namespace CheckStart {

// Runs a modal dialog and returns its result.
using Runner = std::function<int(QDialog &)>;

// Runs a dialog made with new and frees it, unless it freed itself on
// close (the picker, scan and drawer screens do, exec() deletes them).
int runOnce(QDialog *dialog, const Runner &run);

// Whether a phone that reads panel codes is connected (Bluetooth link).
bool phoneConnected();
// True when any panel-code reader is usable: the USB reader (opened here when
// found), a phone, a QR camera, or the scan engine.
bool readersUsable();

// The board firmware must be 148 or later; an empty or unreadable version
// counts as 0. True when the check may go on.
bool firmwareAccepted(QWidget *parent, const Runner &run);
// The stores a result goes to: while the last store check found a fault the
// stores are checked again, and a fault that stands is said and refuses the
// check before a sample or a panel is spent. True when the check may go on.
bool storesUsable(QWidget *parent, const Runner &run);
// The operator's text for a store fault; empty when the stores are usable.
QString storeFaultText(const StoreCheck::Result &result);
// Says the settings file was damaged at start (restored, or reset sections).
QString settingsNoticeText(bool restored, const QStringList &reset);
// Says when the printer reports no paper; the check goes on either way.
void paperCheck(QWidget *parent, const Runner &run);
// Clears the shared state of a check; a retest keeps the patient, the panel
// lot selection and the numeric sample type of the first check.
void resetState(bool retest);
// The reader fault box (code 0302).
int readerFault(QWidget *parent, const Runner &run);
// The scan screen of the reader present, or null when none is usable.
PanelScanDialog *scanDialog(int &first, int &lot, ProjectInfo &project,
                            QVector<CorrectInfo> &corrections, QWidget *parent);
// Loading help pages when the decoded panel code asks for them.
void loadingHelp(QWidget *parent, const Runner &run);
// The raw-data folder of the check stamped into the shared result.
QString dataFolder(const ProjectInfo &project);
// Spins the disc and looks for a panel; halts the disc when none is seen.
// The recorder starts with the disc.
bool checkPanel(MotorSpeedRecord *recorder, const QString &folder);
// Stops the recorder and waits for its thread.
void stopRecorder(MotorSpeedRecord *recorder);
// The instrument the check screens run on: empty (the process-wide
// controllers) unless a test put its own beside the main window.
RunDevices runDevices();
void setRunDevices(const RunDevices &devices);

// A pending retest belongs to the next patient check of the same patient.
// Any other check (a control, a worklist order) runs with it set aside:
// it neither prompts for it nor confirms it, and it is pending again after.
class RetestAside
{
public:
    RetestAside();
    ~RetestAside();
    RetestAside(const RetestAside &) = delete;
    RetestAside &operator=(const RetestAside &) = delete;

private:
    QMap<QString, int> m_items;
    QDateTime m_checkTime;
    PatientInfo m_patient;
    PanelLotIndex m_panel;
    int m_sampleType = 0;
};

} // namespace CheckStart

#endif // CHECKSTART_H
