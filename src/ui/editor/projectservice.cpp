// The two service tasks hidden behind the test tab's "清除" and "修改": with
// the service codes typed into the two exponent fields and the service disk
// mounted, they wipe the instrument's data or re-image it from the disk.
#include "projectdialog.h"
#include "projectdialog_p.h"

#include "MiQC/miqc.h"
#include "Update/servicetasks.h"
#include "data/sqliteinterface.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"

#include <QDebug>
#include <QLineEdit>

namespace {

const QString kCleanUpScript = QStringLiteral("OFJ_Lspmler.xe");
const QString kReimageScript = QStringLiteral("YES_Pamjb.kb");
const QString kProgramFolder = QStringLiteral("VantorialK7");
const QString kLauncherFolder = QStringLiteral("TollwickK7");

} // namespace

bool ProjectDialog::cleanUpTask()
{
    if (!ServiceTasks::codesMatch(ServiceTasks::Delete, ui->lineEdit_FAC_prop_exponent->text(),
                                  ui->lineEdit_FAC_const_exponent->text()))
        return false;
    const QString disk = ServiceTasks::usbDisk();
    if (disk.isEmpty() || !ServiceTasks::hasScript(disk, kCleanUpScript))
        return false;

    qWarning() << "service clean-up: results, settings and the disk's script";
    SqliteInterface::Instance()->clear();
    m_devices.device->RestoreFac();
    const CommandResult result = ServiceTasks::runScript(disk, kCleanUpScript);
    if (!result.ok()) {
        // Nothing is switched off over a clean-up that did not finish: the
        // engineer sees it and can run it again.
        myMessageBox failed(tr("删除失败!"), 1, tr("提示"), this);
        failed.exec();
        return true;
    }
    myMessageBox done(tr("删除成功!"), 1, tr("提示"), this);
    done.exec();
    MiQC::shutdown();
    return true;
}

bool ProjectDialog::reimageTask()
{
    if (!ServiceTasks::codesMatch(ServiceTasks::Delete, ui->lineEdit_FAC_prop_exponent->text(),
                                  ui->lineEdit_FAC_const_exponent->text()))
        return false;
    const QString disk = ServiceTasks::usbDisk();
    if (disk.isEmpty() || !ServiceTasks::hasScript(disk, kReimageScript)
        || !ServiceTasks::hasEntry(disk, kProgramFolder)
        || !ServiceTasks::hasEntry(disk, kLauncherFolder))
        return false;

    qWarning() << "service re-imaging from the USB disk";
    const CommandResult result = ServiceTasks::runScript(disk, kReimageScript);
    if (!result.ok()) {
        myMessageBox failed(tr("切换失败!"), 1, tr("提示"), this);
        failed.exec();
        return true;
    }
    myMessageBox done(tr("切换成功!"), 1, tr("提示"), this);
    done.exec();
    CommandRunner::run(QStringLiteral("reboot"));
    return true;
}
