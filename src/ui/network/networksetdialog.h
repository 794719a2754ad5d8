#ifndef NETWORKSETDIALOG_H
#define NETWORKSETDIALOG_H

#include "widgets/basestyledialog.h"

class CellularLink;

namespace Ui {
class NetworkSetDialog;
}

// The network choice: a WLAN tile and a cellular tile (grey without a modem).
class NetworkSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    // cellular: the cellular link; null means the program's one.
    explicit NetworkSetDialog(QWidget *parent = nullptr, CellularLink *cellular = nullptr);
    ~NetworkSetDialog() override;

    Ui::NetworkSetDialog *form() const { return ui; }

private slots:
    void wirelessset();
    void net3Gset();

private:
    Ui::NetworkSetDialog *ui;
    CellularLink *m_cellular;
};

#endif // NETWORKSETDIALOG_H
