/*
 * Shows three buttons that export the database to a USB disk, delete it, or close the dialog.
 * Export copies database.db3 through DatabaseFile::copyTo, packs the copy with 7za in the working
 * directory, copies the archive to the disk's root, syncs, then removes both working files
 * whatever the outcome. Deletion asks first and syncs and reboots only after a successful remove.
 */
#include "databasedialog.h"

#include "data/databasefile.h"
#include "device/usbctl.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

namespace {
// Working-directory names of the database copy and its archive; each export removes both before it
// starts and again after it ends.
constexpr const char *kCopy = DatabaseFile::kExportCopy;
constexpr const char *kArchive = DatabaseFile::kExportArchive;

// Shows a modal box and returns its exec result; callers treat 1 as yes.
int ask(const QString &text, int type)
{
    myMessageBox box(text, type, QString());
    return box.exec();
}

// Runs a program through CommandRunner and passes on only whether it succeeded.
bool runTool(const QString &program, const QStringList &arguments)
{
    Command c;
    c.program = program;
    c.arguments = arguments;
    c.timeoutMs = -1;
    return CommandRunner::run(c).ok();
}
} // namespace

DatabaseDialog::DatabaseDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseDialog"));
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const auto add = [&](const char *name, const QString &picture, const QPoint &at,
                         const QString &caption) {
        return TVXPushButton::create(this, name, picture, caption, font, at);
    };
    auto *back = add("pushButton_back", QStringLiteral(":/images/bubutton"), {89, 511},
                     tr("返    回"));
    auto *exportButton = add("pushButton_export", QStringLiteral(":/images/button"), {199, 251},
                             tr("导    出"));
    auto *deleteButton = add("pushButton_delete", QStringLiteral(":/images/button"), {419, 251},
                             tr("删    除"));
    connect(back, &QPushButton::clicked, this, &DatabaseDialog::Close);
    connect(exportButton, &QPushButton::clicked, this, &DatabaseDialog::databaseExport);
    connect(deleteButton, &QPushButton::clicked, this, &DatabaseDialog::databaseDelete);
}

DatabaseDialog::~DatabaseDialog() = default;

void DatabaseDialog::databaseExport()
{
    const QString usb = USBCtl::Instance()->USBname();
    if (usb.isEmpty()) {
        ask(tr("请插入U盘"), 1);
        return;
    }
    const QString target = Platform::path(usb + QLatin1String(kArchive));
    if (QFile::exists(target)) {
        if (ask(tr("文件已经存在，是否替换现有文件"), 2) != 1)
            return;
        // Removed first because QFile::copy below fails when the destination already exists.
        QFile::remove(target);
    }
    // Leftovers of an interrupted export are never taken for this one.
    QFile::remove(QLatin1String(kArchive));
    QFile::remove(QLatin1String(kCopy));
    // The archive is made from a copy, so 7za never reads the live file; with no database.db3 or a
    // failed copy no archive exists and the export reports failure.
    if (QFile::exists(QStringLiteral("database.db3"))
        && DatabaseFile::copyTo(QLatin1String(kCopy))) {
        if (!runTool(QStringLiteral("7za"),
                     {QStringLiteral("a"), QLatin1String(kArchive), QLatin1String(kCopy)})) {
            qDebug() << "database export: 7za failed";
            // A partial archive is removed so the existence check below fails.
            QFile::remove(QLatin1String(kArchive));
        }
    }
    auto *wait = new PleaseWaitWidget(tr("保存中"), 0, nullptr);
    wait->show();
    // Lets the wait widget paint before the blocking copy and sync.
    QCoreApplication::processEvents();
    const bool saved = QFile::exists(QLatin1String(kArchive))
            && QFile::copy(QLatin1String(kArchive), target);
    // Flushes the copy onto the disk before the result is shown; it runs after a failed copy too.
    runTool(QStringLiteral("sync"), {});
    QFile::remove(QLatin1String(kArchive));
    QFile::remove(QLatin1String(kCopy));
    wait->close();
    ask(saved ? tr("保存成功") : tr("保存失败"), 1);
}

void DatabaseDialog::databaseDelete()
{
    {
        // Its own block destroys the box before the result box appears; any result but 1 cancels.
        myMessageBoxtwo box(tr("确定删除?删除后无法恢复!"), 2, tr("设备将会重启"));
        box.setcolor();
        if (box.exec() != 1)
            return;
    }
    const bool removed = QFile::exists(QStringLiteral("database.db3")) && DatabaseFile::remove();
    ask(removed ? tr("删除成功") : tr("删除失败"), 1);
    if (!removed)
        return;
    // The deletion reaches the disk before the power goes.
    runTool(QStringLiteral("sync"), {});
    runTool(QStringLiteral("reboot"), {});
}

void DatabaseDialog::Close()
{
    // finsh is emitted before close(), while the dialog still exists.
    emit finsh();
    close();
}
