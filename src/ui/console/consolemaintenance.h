#ifndef CONSOLEMAINTENANCE_H
#define CONSOLEMAINTENANCE_H

#include <QString>

class QWidget;

// The console screen's service tasks with a USB disk: exporting the raw test
// data, wiping the instrument's data and switching it to the sibling model.
// The last two need the access codes typed into the screen's year and month
// fields and their script on the disk. Each shows its outcome in a message
// box over parent.
namespace ConsoleMaintenance {

// Copies the raw data into a folder named by the device ID on the disk and,
// once the copy is checked, removes it from the instrument.
void exportRawData(QWidget *parent);
// Clears the stored data back to the factory state, runs the disk's clean-up
// script and powers off once the engineer confirms.
void deleteData(const QString &year, const QString &month, QWidget *parent);
// Runs the disk's switch script and restarts once the engineer confirms.
void switchModel(const QString &year, const QString &month, QWidget *parent);

// The export folder of a device ID: its last six characters (five when the
// six begin with a blank); empty when that is no safe folder name.
QString exportFolderName(const QString &deviceId);

} // namespace ConsoleMaintenance

#endif // CONSOLEMAINTENANCE_H
