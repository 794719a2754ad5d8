#ifndef DATABASEDIALOG_H
#define DATABASEDIALOG_H

#include "widgets/basestyledialog.h"

// Database maintenance: export the result database to a USB disk as a
// 7-Zip archive, or delete it and restart with an empty one.
class DatabaseDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit DatabaseDialog(QWidget *parent = nullptr);
    ~DatabaseDialog() override;

signals:
    void finsh();

private slots:
    void databaseExport();
    void databaseDelete();
    void Close();
};

#endif // DATABASEDIALOG_H
