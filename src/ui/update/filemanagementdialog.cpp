/*
 * Lets an operator browse the installation directory and a USB disk, tick listed entries and copy
 * or delete them. Clicking a tree node lists its directory into stacked pages of ten-row tables
 * with a check box per entry, and gives the node its subfolders the first time. checkBoxes and
 * entryPaths are both keyed by an entry's position in the listing, which is how ticks become
 * paths. Copy and delete pass those paths to cp or rm through the command runner, after checks
 * that refuse the open database and program files. OpenFileDialog is a separate read-only list
 * moved by scroll buttons.
 */
#include "filemanagementdialog.h"

#include "device/usbctl.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>

namespace {
const char kInstallDir[] = "/usr/local/VantorialK7";
const int kRowsPerPage = 10;

TVXPushButton *pictureButton(QWidget *parent, const char *name, const QString &picture,
                             const QPoint &at, const QString &caption, const QFont &font)
{
    return TVXPushButton::create(parent, name, picture, caption, font, at);
}

// Copies and deletes wait as long as they take: the operator asked for them.
bool runTool(const QString &program, const QStringList &arguments)
{
    Command c;
    c.program = program;
    c.arguments = arguments;
    // The result is only the runner's ok(); no output is kept.
    c.timeoutMs = -1;
    return CommandRunner::run(c).ok();
}

// The database file and its journal and write-ahead companions, looked up by name inside the
// installation directory.
const char *const kDatabaseFiles[] = {"database.db3", "database.db3-journal", "database.db3-wal"};

// The program holds the database open: deleting it (or a folder holding it)
// would leave every later check in a file without a name, gone at the next
// start. The database screen is the way to clear it.
bool holdsOpenDatabase(const QString &path)
{
    // Canonical paths resolve links and relative parts, so two spellings of the same file compare
    // equal. A path that does not exist canonicalises to empty and is never refused.
    const QString target = QFileInfo(Platform::path(path)).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QString dir = QFileInfo(Platform::path(QLatin1String(kInstallDir))).canonicalFilePath();
    for (const char *name : kDatabaseFiles) {
        const QString db = dir + QLatin1Char('/') + QLatin1String(name);
        // Matches the database file itself or any directory above it. For example, ticking the
        // installation directory matches because each database path starts with that directory
        // plus '/'. Database files that do not exist are skipped.
        if (QFileInfo::exists(db) && (db == target || db.startsWith(target + QLatin1Char('/'))))
            return true;
    }
    return false;
}
// A copy lands in the top of the installation directory under its own name:
// never over the open database, nor over a program the start or the launcher
// runs (a "Tollwick" there becomes the launcher at the next start). The box's
// text, or an empty one when the copy may go.
QString copyRefusal(const QString &path)
{
    // Only the name is checked, since every copy from the disk lands directly in the installation
    // directory whatever folder it came from.
    const QString name = QFileInfo(path).fileName();
    for (const char *db : kDatabaseFiles) {
        if (name == QLatin1String(db))
            return QStringLiteral("数据库正在使用，不能在此覆盖");
    }
    for (const char *program : {"VantorialK7", "VantorialK7_old", "Tollwick"}) {
        if (name == QLatin1String(program))
            return QStringLiteral("程序文件不能在此覆盖，请使用软件更新");
    }
    return QString();
}
} // namespace

FileManagementDialog::FileManagementDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , model(new QStandardItemModel(0, 1, this))
{
    setObjectName(QStringLiteral("FileManagementDialog"));
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeView"));
    m_tree->setGeometry(QRect(QPoint(20, 149), QPoint(200, 435)));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(QRect(QPoint(210, 142), QPoint(629, 431)));
    // Both labels are created empty and then positioned by looking them up by object name.
    for (const char *name : {"cloundconnect_label", "cloundicon_label"}) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
    }
    findChild<QLabel *>(QStringLiteral("cloundconnect_label"))
            ->setGeometry(QRect(QPoint(680, 10), QPoint(789, 29)));
    findChild<QLabel *>(QStringLiteral("cloundicon_label"))
            ->setGeometry(QRect(QPoint(660, 10), QPoint(700, 29)));
    // InitDialog runs first because it loads the icons that InitDiskRoot gives to the root items.
    InitDialog();
    InitDiskRoot();
}

FileManagementDialog::~FileManagementDialog() = default;

void FileManagementDialog::InitDialog()
{
    const QString family = QStringLiteral("方正兰亭,Roboto");
    const QFont font14(family, 14);
    const QString side = QStringLiteral(":/images/backbutton");
    m_next = pictureButton(this, "nextpage", side, {645, 204}, QStringLiteral("下一页"), font14);
    m_previous = pictureButton(this, "previouspage", side, {645, 144}, QStringLiteral("上一页"),
                               font14);
    auto *toU = pictureButton(this, "pushButton_copytoU", side, {645, 264},
                              QStringLiteral("复制到U盘"), font14);
    auto *fromU = pictureButton(this, "pushButton_copyfromU", side, {645, 324},
                                QStringLiteral("从U盘拷入"), font14);
    auto *del = pictureButton(this, "pushButton_delete", side, {645, 384},
                              QStringLiteral("删    除"), font14);
    auto *back = pictureButton(this, "pushButton_Back", QStringLiteral(":/images/bubutton"),
                               {89, 511}, QStringLiteral("返    回"), QFont(family, 16));
    connect(m_next, &QPushButton::clicked, this, &FileManagementDialog::pageDown);
    connect(m_previous, &QPushButton::clicked, this, &FileManagementDialog::pageUp);
    connect(toU, &QPushButton::clicked, this, &FileManagementDialog::CopyFiletoU);
    connect(fromU, &QPushButton::clicked, this, &FileManagementDialog::CopyFilefromU);
    connect(del, &QPushButton::clicked, this, &FileManagementDialog::DeleteFile);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    // Any page change, whether from the arrows or from a new listing, re-evaluates which arrows
    // show.
    connect(m_pages, &QStackedWidget::currentChanged, this, &FileManagementDialog::updatePaging);
    updatePaging();

    QFileIconProvider icons;
    fileIcon = icons.icon(QFileIconProvider::File);
    driveIcon = icons.icon(QFileIconProvider::Drive);
    folderIcon = icons.icon(QFileIconProvider::Folder);
    m_tree->setModel(model);
    m_tree->setHeaderHidden(true);
    // The tree is read-only and single-select. A click on a node, not its expansion arrow, is what
    // lists a directory.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_tree, &QTreeView::clicked, this, &FileManagementDialog::ExpandDirectory);
}

void FileManagementDialog::InitDiskRoot()
{
    // The installation directory is always the first root. Its text becomes the start of every
    // path built from the tree.
    model->appendRow(new QStandardItem(driveIcon, QLatin1String(kInstallDir)));
    const QString usb = USBCtl::Instance()->USBname();
    // The USB disk is added only if it is mounted as a directory at this moment. The tree is not
    // updated if a disk is plugged in later.
    if (!usb.isEmpty() && QFileInfo(Platform::path(usb)).isDir())
        model->appendRow(new QStandardItem(driveIcon, usb));
}

QString FileManagementDialog::GetFullPath(const QModelIndex &index) const
{
    QString path;
    // Walks from the clicked item up to its root, prepending each text followed by '/', so the
    // result always ends in '/'. Clicking sub under the install root gives
    // '/usr/local/VantorialK7/sub/', and entry names are appended to it directly.
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        path.prepend(i.data().toString() + QLatin1Char('/'));
    return path;
}

QString FileManagementDialog::GetSizeStr(const qint64 &size)
{
    // Powers of 1024 pick the unit, with two decimals above bytes. For example, 1023 gives
    // '1023B', 1536 gives '1.50KB' and 1048576 gives '1.00MB'.
    if (size < 1024)
        return QString::number(size) + QStringLiteral("B");
    if (size < 1048576)
        return QString::number(size / 1024.0, 'f', 2) + QStringLiteral("KB");
    if (size < 1073741824)
        return QString::number(size / 1048576.0, 'f', 2) + QStringLiteral("MB");
    return QString::number(size / 1073741824.0, 'f', 2) + QStringLiteral("GB");
}

void FileManagementDialog::ExpandDirectory(const QModelIndex &index)
{
    // Clicking the node that is already listed does nothing, so its listing and ticks stay as they
    // are. Invalid indexes are ignored.
    if (!index.isValid() || index == currentIndex)
        return;
    currentIndex = index;
    currentPath = GetFullPath(index);
    QVector<FILE_INFO_S> list;
    // Entries come sorted by name, ignoring case, with '.' and '..' left out. Anything that
    // reports neither directory nor file is skipped.
    const QFileInfoList infos = QDir(Platform::path(currentPath))
                                        .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : infos) {
        if (!info.isDir() && !info.isFile())
            continue;
        FILE_INFO_S e;
        e.size = info.size();
        e.isDir = info.isDir();
        e.createdTime = info.birthTime();
        e.modifiedTime = info.lastModified();
        e.readTime = info.lastRead();
        e.fileName = info.fileName();
        list.append(e);
    }
    RefreshPathFile(list);
}

void FileManagementDialog::RefreshPathFile(QVector<FILE_INFO_S> &list)
{
    // Every new listing starts from nothing. The old check boxes and paths are dropped and their
    // pages are deleted, which also deletes the tables and check boxes on them.
    checkBoxes.clear();
    entryPaths.clear();
    entries = list;
    while (m_pages->count() > 0) {
        QWidget *page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    QStandardItem *node = model->itemFromIndex(currentIndex);
    // Read before the loop adds any children: a node gets its subfolders only on its first
    // listing, so listing it again never doubles them.
    const bool hadChildren = node && node->hasChildren();
    for (int i = 0; i < entries.size(); ++i) {
        const FILE_INFO_S &e = entries.at(i);
        // A new page with its own table starts at entries 0, 10, 20 and so on. For example, 25
        // entries give three pages, and the last one fills rows 0 to 4 of its table and leaves the
        // other rows empty.
        const int row = i % kRowsPerPage;
        if (row == 0) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            currentTable = new QTableWidget(kRowsPerPage, 4, page);
            currentTable->setGeometry(QRect(QPoint(0, 0), QPoint(419, 289)));
            const int widths[] = {50, 140, 80, 140};
            for (int c = 0; c < 4; ++c)
                currentTable->setColumnWidth(c, widths[c]);
            currentTable->setHorizontalHeaderLabels({QStringLiteral("  "), QStringLiteral("名称"),
                                                     QStringLiteral("大小"),
                                                     QStringLiteral("修改时间")});
            currentTable->verticalHeader()->setVisible(false);
            currentTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            currentTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
            currentTable->setSelectionMode(QAbstractItemView::SingleSelection);
            currentTable->setSelectionBehavior(QAbstractItemView::SelectRows);
            currentTable->setFont(QFont(QStringLiteral("Roboto"), 8));
            m_pages->addWidget(page);
            // Each new page becomes current as it is added; the listing is put back on the first
            // page after the loop.
            m_pages->setCurrentWidget(page);
        }
        auto *tick = new QCheckBox;
        tick->setFocusPolicy(Qt::NoFocus);
        tick->setStyleSheet(QStringLiteral(
                "QCheckBox::indicator{width:40px;height:40px;} "
                "QCheckBox::indicator:checked{image: url(:images/checkbox_checked.png)} "
                "QCheckBox::indicator:unchecked{image: url(:images/checkbox_unchecked.png)}"));
        currentTable->setCellWidget(row, 0, tick);
        // Keyed by the entry's index, the same index entryPaths uses, so tickedPaths can pair each
        // box with its path.
        checkBoxes.insert(i, tick);
        currentTable->setItem(row, 1,
                              new QTableWidgetItem(e.isDir ? folderIcon : fileIcon, e.fileName));
        currentTable->setItem(row, 2,
                              new QTableWidgetItem(e.isDir ? QString() : GetSizeStr(e.size)));
        currentTable->setItem(row, 3,
                              new QTableWidgetItem(e.modifiedTime.toString(
                                      QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        entryPaths.append(currentPath + e.fileName);
        if (node && !hadChildren && e.isDir)
            node->appendRow(new QStandardItem(folderIcon, e.fileName));
    }
    // An empty directory leaves no pages, and updatePaging then hides both arrows.
    if (m_pages->count() > 0)
        m_pages->setCurrentIndex(0);
    // Called directly so the arrows match the new listing even when no page change is signalled.
    updatePaging();
}

void FileManagementDialog::pageUp()
{
    if (m_pages->currentIndex() > 0)
        m_pages->setCurrentIndex(m_pages->currentIndex() - 1);
}

void FileManagementDialog::pageDown()
{
    if (m_pages->currentIndex() < m_pages->count() - 1)
        m_pages->setCurrentIndex(m_pages->currentIndex() + 1);
}

void FileManagementDialog::updatePaging()
{
    const int page = m_pages->currentIndex();
    // Arrows show only when the listing spans more than one page. With 25 entries, previous is
    // hidden on page 0, both show on page 1, and next is hidden on page 2.
    const bool paged = entries.size() > kRowsPerPage;
    m_previous->setVisible(paged && page > 0);
    m_next->setVisible(paged && page < m_pages->count() - 1);
}

QStringList FileManagementDialog::tickedPaths() const
{
    QStringList paths;
    // QMap keeps its keys sorted, and that order is what gives the listing order.
    for (auto it = checkBoxes.cbegin(); it != checkBoxes.cend(); ++it) {
        if (it.value()->isChecked())
            paths << entryPaths.at(it.key());
    }
    return paths;
}

void FileManagementDialog::message(const QString &text)
{
    myMessageBox box(text, 1, QString());
    box.exec();
}

// One argument per path, after "--": a blank never splits a path and a
// leading "-" is never read as an option.
bool FileManagementDialog::copyTicked(const QString &targetDir, bool syncAfter)
{
    // -a copies folders recursively and keeps their attributes. The target goes last, so cp copies
    // every ticked source into it.
    QStringList arguments {QStringLiteral("-a"), QStringLiteral("--")};
    for (const QString &p : tickedPaths())
        arguments << Platform::path(p);
    arguments << Platform::path(targetDir);
    const bool ok = runTool(QStringLiteral("cp"), arguments);
    // Only the USB copy asks for sync, which flushes the disk before it may be pulled. The sync's
    // own result is not part of the answer.
    if (ok && syncAfter)
        runTool(QStringLiteral("sync"), {});
    return ok;
}

void FileManagementDialog::CopyFiletoU()
{
    const QString usb = USBCtl::Instance()->USBname();
    if (usb.isEmpty()) {
        message(QStringLiteral("请插入U盘"));
        return;
    }
    if (tickedPaths().isEmpty()) {
        message(QStringLiteral("请选择文件"));
        return;
    }
    message(copyTicked(usb, true) ? QStringLiteral("复制成功") : QStringLiteral("复制失败"));
}

void FileManagementDialog::CopyFilefromU()
{
    if (USBCtl::Instance()->USBname().isEmpty()) {
        message(QStringLiteral("请插入U盘"));
        return;
    }
    const QStringList ticked = tickedPaths();
    if (ticked.isEmpty()) {
        message(QStringLiteral("请选择文件"));
        return;
    }
    // The whole batch is refused at the first name copyRefusal rejects, so nothing is copied, not
    // even the names before it.
    for (const QString &p : ticked) {
        const QString refusal = copyRefusal(p);
        if (!refusal.isEmpty()) {
            qWarning() << "file manager: copy refused, it would replace a live file:" << p;
            message(refusal);
            return;
        }
    }
    // Copied files overwrite same-named ones in the installation directory, apart from the names
    // refused above.
    message(copyTicked(QLatin1String(kInstallDir) + QLatin1Char('/'), false)
                    ? QStringLiteral("复制成功")
                    : QStringLiteral("复制失败"));
}

void FileManagementDialog::DeleteFile()
{
    const QStringList ticked = tickedPaths();
    if (ticked.isEmpty()) {
        message(QStringLiteral("请选择文件"));
        return;
    }
    for (const QString &p : ticked) {
        // Checked before the confirmation, so a batch that touches the database is refused whole
        // without asking.
        if (holdsOpenDatabase(p)) {
            qWarning() << "file manager: delete refused, the open database:" << p;
            message(QStringLiteral("数据库正在使用，不能在此删除，请在数据库界面清除"));
            return;
        }
    }
    {
        myMessageBox ask(QStringLiteral("确定删除选中的%1项?").arg(ticked.size()), 2, QString());
        // Any result from the box other than 1 leaves every file in place.
        if (ask.exec() != 1)
            return;
    }
    // -rf removes folders with their contents and does not stop to ask about write-protected
    // files; missing files are not an error.
    QStringList arguments {QStringLiteral("-rf"), QStringLiteral("--")};
    for (const QString &p : ticked)
        arguments << Platform::path(p);
    message(runTool(QStringLiteral("rm"), arguments) ? QStringLiteral("删除成功")
                                                     : QStringLiteral("删除失败"));
}

// The list is disabled, so it takes no clicks or touch scrolling, and its bars are hidden. The
// four buttons are the only way to move through the lines.
OpenFileDialog::OpenFileDialog(const QStringList &lines, QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("OpenFileDialog"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setGeometry(QRect(QPoint(80, 149), QPoint(626, 435)));
    m_list->setEnabled(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFont(QFont(QStringLiteral("Roboto"), 8));
    m_list->addItems(lines);
    const QFont small(QStringLiteral("方正兰亭,Roboto"), 12);
    auto *up = pictureButton(this, "pushButton_up", QStringLiteral(":/images/tablewidgetup"),
                             {650, 149}, QString(), small);
    auto *down = pictureButton(this, "pushButton_down", QStringLiteral(":/images/tablewidgetdown"),
                               {650, 229}, QString(), small);
    auto *top = pictureButton(this, "pushButton_top", QStringLiteral(":/images/chineseshow"),
                              {650, 309}, QStringLiteral("顶"), small);
    auto *bottom = pictureButton(this, "pushButton_bottom", QStringLiteral(":/images/chineseshow"),
                                 {650, 389}, QStringLiteral("底"), small);
    auto *back = pictureButton(this, "pushButton_Back", QStringLiteral(":/images/bubutton"),
                               {89, 511}, QStringLiteral("返    回"),
                               QFont(QStringLiteral("方正兰亭,Roboto"), 16));
    connect(up, &QPushButton::clicked, this, &OpenFileDialog::up);
    connect(down, &QPushButton::clicked, this, &OpenFileDialog::down);
    connect(top, &QPushButton::clicked, this, &OpenFileDialog::top);
    connect(bottom, &QPushButton::clicked, this, &OpenFileDialog::bottom);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
}

OpenFileDialog::~OpenFileDialog() = default;

void OpenFileDialog::up()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // Moves by 200 scroll-bar steps. The bar clamps the value to its range, so a partial step near
    // the top lands on 0.
    bar->setValue(bar->value() < 1 ? 0 : bar->value() - 200);
}

void OpenFileDialog::down()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // Nothing moves once at the bottom; otherwise the clamp stops a long jump at the maximum.
    if (bar->value() < bar->maximum())
        bar->setValue(bar->value() + 200);
}

void OpenFileDialog::top()
{
    m_list->verticalScrollBar()->setValue(0);
}

void OpenFileDialog::bottom()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    bar->setValue(bar->maximum());
}
