#ifndef FILEMANAGEMENTDIALOG_H
#define FILEMANAGEMENTDIALOG_H

#include "widgets/basestyledialog.h"

#include <QDateTime>
#include <QIcon>
#include <QMap>
#include <QModelIndex>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QLabel;
class QStackedWidget;
class QStandardItemModel;
class QTableWidget;
class QTreeView;
class TVXPushButton;

struct FILE_INFO_S
{
    qint64 size = 0;
    bool isDir = false;
    QDateTime createdTime;
    QDateTime modifiedTime;
    QDateTime readTime;
    QString fileName;
};

// The service engineer's file manager: the install directory and a USB disk
// as a tree, the listed directory ten entries a page, and copies and deletes
// of the ticked entries. Its texts are Chinese in every language.
class FileManagementDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit FileManagementDialog(QWidget *parent = nullptr);
    ~FileManagementDialog() override;

    static QString GetSizeStr(const qint64 &size);
    // The device paths of the ticked entries, in listing order.
    QStringList tickedPaths() const;
    QString listedPath() const { return currentPath; }

private slots:
    void ExpandDirectory(const QModelIndex &index);
    void CopyFiletoU();
    void CopyFilefromU();
    void DeleteFile();
    void pageUp();
    void pageDown();

private:
    void updatePaging();
    void InitDialog();
    void InitDiskRoot();
    QString GetFullPath(const QModelIndex &index) const;
    void RefreshPathFile(QVector<FILE_INFO_S> &list);
    bool copyTicked(const QString &targetDir, bool syncAfter);
    static void message(const QString &text);

    QIcon fileIcon;
    QIcon driveIcon;
    QIcon folderIcon;
    QStandardItemModel *model;
    QModelIndex currentIndex;
    QString currentPath;
    QMap<int, QCheckBox *> checkBoxes;
    QVector<QString> entryPaths;
    QVector<FILE_INFO_S> entries;
    QTableWidget *currentTable = nullptr;

    QTreeView *m_tree;
    QStackedWidget *m_pages;
    TVXPushButton *m_next;
    TVXPushButton *m_previous;
};

// A read-only list of lines with four scroll buttons.
class OpenFileDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit OpenFileDialog(const QStringList &lines, QWidget *parent = nullptr);
    ~OpenFileDialog() override;

private slots:
    void up();
    void down();
    void top();
    void bottom();

private:
    class QListWidget *m_list;
};

#endif // FILEMANAGEMENTDIALOG_H
