#ifndef NET3GCONFIGUREDIALOG_H
#define NET3GCONFIGUREDIALOG_H

#include "widgets/basestyledialog.h"

#include <QPointer>

class CellularLink;
class PleaseWaitWidget;

namespace Ui {
class Net3GConfigureDialog;
}

// The cellular screen: one button dials through the cellular link; the
// status line shows whether the cloud session runs over it.
class Net3GConfigureDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    // cellular: the cellular link; null means the program's one.
    explicit Net3GConfigureDialog(QWidget *parent = nullptr, CellularLink *cellular = nullptr);
    ~Net3GConfigureDialog() override;

    Ui::Net3GConfigureDialog *form() const { return ui; }
    bool dialling() const { return !waitWidget.isNull(); }

private slots:
    void net3G_connect();
    void Slots_MQTT_Connected();
    void Slots_net3GNotConnected();
    void Slots_Timeout();
    void Slots_MQTT_Disconnected();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void closeWait();
    void showCloud();
    bool cloudOverCellular() const;

    Ui::Net3GConfigureDialog *ui;
    QPointer<PleaseWaitWidget> waitWidget;
    CellularLink *m_cellular;
};

#endif // NET3GCONFIGUREDIALOG_H
