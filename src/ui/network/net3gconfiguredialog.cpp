/*
 * Runs the cellular dial screen. The connect button hands the dial to the cellular link, and a
 * wait overlay covers the screen until the link reports connected, not connected or timeout. Each
 * outcome closes the overlay and redraws the status line from the cloud session's state. The link
 * comes from the caller or, failing that, from CellularLink::program(). Without either, the
 * connect button is disabled and none of the link's signals are connected. The overlay is held in
 * a QPointer, so closeWait() copes with one that has already gone.
 */
#include "net3gconfiguredialog.h"

#include "cellularlink.h"
#include "net3gconfiguredialog_p.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "logger.h"
#include "platform/clock.h"
#include "widgets/pleasewaitwidget.h"

#include <QCoreApplication>
#include <QMouseEvent>

Net3GConfigureDialog::Net3GConfigureDialog(QWidget *parent, CellularLink *cellular)
    : BaseStyleDialog(parent)
    , ui(new Ui::Net3GConfigureDialog)
    , m_cellular(cellular ? cellular : CellularLink::program())
{
    ui->setupUi(this);
    connect(ui->pushButton_back, &TVXPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushbutton_connect, &TVXPushButton::clicked, this,
            &Net3GConfigureDialog::net3G_connect);

    ui->pushbutton_connect->setPicName(QStringLiteral(":/images/button"));
    ui->pushbutton_connect->setText(tr("连    接"));
    ui->pushButton_back->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_back->setText(tr("返    回"));
    QFont caption(QStringLiteral("方正兰亭,Roboto"), 16);
    caption.setBold(false);
    ui->pushbutton_connect->setFont(caption, false);
    ui->pushButton_back->setFont(caption, false);

    // While the cloud session already runs over cellular, the connect button is hidden and only
    // the success status shows.
    if (cloudOverCellular()) {
        ui->pushbutton_connect->hide();
        showCloud();
    } else {
        ui->cloundconnect_label->setText(tr("没有连接网络"));
    }

    // The link and the cloud live in threads of their own: queued.
    if (m_cellular) {
        QObject *link = m_cellular->object();
        // String-based connects are used because the link is known only as a QObject. The signal
        // and slot names are matched at run time, so a renamed signal makes the connect fail when
        // it runs, not when it is built.
        connect(link, SIGNAL(Signals_3gNotConnected()), this, SLOT(Slots_net3GNotConnected()),
                Qt::QueuedConnection);
        connect(link, SIGNAL(Signals_3gTimeout()), this, SLOT(Slots_Timeout()),
                Qt::QueuedConnection);
        connect(link, SIGNAL(Signals_3gConnected()), this, SLOT(Slots_MQTT_Connected()),
                Qt::QueuedConnection);
    } else {
        qCInfo(lcNet) << "cellular link not handed to the screens: dialling unavailable";
        ui->pushbutton_connect->setEnabled(false);
    }
    // The cloud's cellular disconnect is connected whether or not a link exists, so the status
    // line follows it either way.
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_3gDisconnected, this,
            &Net3GConfigureDialog::Slots_MQTT_Disconnected, Qt::QueuedConnection);
    // The header behind the status is light: the text takes the dark blue of its top band.
    QPalette palette = ui->cloundconnect_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x2B, 0x5C, 0x8A));
    ui->cloundconnect_label->setPalette(palette);
}

Net3GConfigureDialog::~Net3GConfigureDialog()
{
    closeWait();
    delete ui;
}

// True only while the global net type is 1 and the cloud session is up. Both are read on each
// call, never kept.
bool Net3GConfigureDialog::cloudOverCellular() const
{
    return GlobalVariable::gs_nettype == 1 && QMqttInstance::Instance()->isSessionUp();
}

void Net3GConfigureDialog::showCloud()
{
    const QPixmap cloud(QStringLiteral(":/images/cloud"));
    ui->cloundicon_label->setPixmap(cloud);
    ui->cloundicon_label->setFixedSize(cloud.size());
    ui->cloundconnect_label->setText(tr("成功连接至服务器"));
}

// If the overlay has already gone, the QPointer is null and is only cleared. The destructor calls
// this too, so an overlay left from a dial does not outlive the screen.
void Net3GConfigureDialog::closeWait()
{
    if (waitWidget)
        waitWidget->close();
    waitWidget.clear();
}

void Net3GConfigureDialog::net3G_connect()
{
    if (!m_cellular)
        return;
    // The overlay has no parent and is closed only through closeWait(). dialling() reports true
    // for as long as it exists.
    waitWidget = new PleaseWaitWidget(tr("请等待"), 0);
    waitWidget->show();
    ui->cloundconnect_label->clear();
    ui->cloundicon_label->clear();
    ui->pushButton_back->hide();
    // Lets the overlay and the cleared status paint before the dial is started.
    QCoreApplication::processEvents();
    QObject *link = m_cellular->object();
    // The dial is posted through Clock::singleShot with the link as context. ConnectTo3G is
    // invoked directly inside that callback rather than from this slot.
    Clock::singleShot(1, link, [link] {
        QMetaObject::invokeMethod(link, "ConnectTo3G", Qt::DirectConnection);
    });
}

void Net3GConfigureDialog::Slots_MQTT_Connected()
{
    closeWait();
    // Every outcome leaves a way back, also a dial whose cloud session is not up.
    ui->pushButton_back->show();
    // A connected signal hides the connect button only if the cloud session came up over cellular.
    // Otherwise the status stays as it was cleared when dialling began.
    if (cloudOverCellular()) {
        ui->pushbutton_connect->hide();
        showCloud();
    }
}

void Net3GConfigureDialog::Slots_net3GNotConnected()
{
    closeWait();
    ui->pushbutton_connect->show();
    ui->cloundicon_label->clear();
    ui->pushButton_back->show();
    ui->cloundconnect_label->setText(tr("网络连接失败"));
}

void Net3GConfigureDialog::Slots_Timeout()
{
    // A timeout ends exactly like a refusal: the same overlay close, the same buttons and the same
    // failure text.
    Slots_net3GNotConnected();
}

void Net3GConfigureDialog::Slots_MQTT_Disconnected()
{
    // Unlike a failure, this leaves the back button and the wait overlay as they are. Only the
    // icon, the text and the connect button change.
    ui->cloundicon_label->setPixmap(QPixmap());
    ui->cloundconnect_label->setText(tr("已断开网络连接"));
    ui->pushbutton_connect->show();
}

void Net3GConfigureDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // A tap with x from 1 to 49 and y from 551 to 599 writes the link's signal value and result
    // code into the two corner labels. Taps anywhere else do nothing.
    if (m_cellular && p.x() > 0 && p.x() < 50 && p.y() > 550 && p.y() < 600) {
        ui->label_signal->setText(QString::number(m_cellular->signalValue()));
        ui->label_state->setText(QString::number(m_cellular->resultCode()));
    }
}
