// The two service tasks hidden behind the test tab's "清除" and "修改".
#include "projectdialog.h"
#include "projectdialog_p.h"

#include <QDebug>

bool ProjectDialog::cleanUpTask()
{
    qDebug() << "ServiceTasks not built yet";
    return false;
}

bool ProjectDialog::reimageTask()
{
    qDebug() << "ServiceTasks not built yet";
    return false;
}
