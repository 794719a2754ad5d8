#ifndef SELFCHKDRIVER_H
#define SELFCHKDRIVER_H

#include "MiQC/miqc.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Cleared by the first fault box of a start: later guarded steps are skipped,
// so one start shows at most one fault box for them. GUI thread only.
extern bool SelfChkPass;
// Shown text of each power-on fault code; filled at start-up.
extern QHash<int, QString> SelfChkHash;

// Fills SelfChkHash with every power-on fault code and its shown text.
void fillSelfChkHash();

// The 747 board answers, or its firmware was downloaded; false only when the
// download failed (fault 0303).
bool Init747();
bool Get747Version();
// Pulses the USB reset line.
void USB_reset();
// Up to three tries; a failed drawer move is undone before the next try.
bool ChkThreeTimes(const std::function<int()> &step);
bool ChkThreeTimes(bool (*drawerStep)());
bool ChamberOutiQC();
bool ChamberIniQC();
// Stores and shows the last fault. 4 when the operator shuts down, -1 when the
// start-up goes on in the degraded type 3, 0 when a termination closed the box.
int MessageBox();
// The optical values the checks compare against cannot be read: a damaged
// file, not a measurement. Says so, stores no fault and goes on in the
// degraded type 3 without the optical checks. Same results as MessageBox().
int OpticalParametersBox(const QStringList &unreadable);
// A one-button box with a fault text that stores nothing (an unattended run
// answers it from VK7_AUTOANSWER).
void NoticeBox(const QString &text);

#endif // SELFCHKDRIVER_H
