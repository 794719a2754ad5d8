/*
 * Builds the network choice screen. Each tile opens the WLAN or cellular screen modally as a
 * child, which is deleted after it closes. The cellular link comes from the caller or from
 * CellularLink::program(), and the same link is handed on to the cellular screen. The cellular
 * tile is greyed and disabled when there is no link or when the link's peer name is empty.
 */
#include "networksetdialog.h"

#include "cellularlink.h"
#include "net3gconfiguredialog.h"
#include "networksetdialog_p.h"
#include "wificonfiguredialog.h"

#include "logger.h"

#include <QIcon>

NetworkSetDialog::NetworkSetDialog(QWidget *parent, CellularLink *cellular)
    : BaseStyleDialog(parent)
    , ui(new Ui::NetworkSetDialog)
    , m_cellular(cellular ? cellular : CellularLink::program())
{
    ui->setupUi(this);
    connect(ui->pushButton_back, &TVXPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButton_wireless, &QPushButton::clicked, this, &NetworkSetDialog::wirelessset);
    connect(ui->pushButton_3G, &QPushButton::clicked, this, &NetworkSetDialog::net3Gset);

    ui->pushButton_wireless->setText(tr("无线局域网"));
    ui->pushButton_wireless->setIcon(QIcon(QStringLiteral(":/images/wlan.png")));
    ui->pushButton_wireless->setIconSize(QSize(50, 50));
    ui->pushButton_3G->setText(tr("蜂窝网络"));
    ui->pushButton_3G->setIcon(QIcon(QStringLiteral(":/images/cell.png")));
    ui->pushButton_3G->setIconSize(QSize(50, 50));
    ui->pushButton_back->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_back->setText(tr("返    回"));
    QFont caption(QStringLiteral("方正兰亭,Roboto"), 16);
    caption.setBold(false);
    ui->pushButton_back->setFont(caption, false);
    // A link with an empty peer name is treated like a missing one, though only a missing link is
    // logged. Both cases grey the tile with its own style sheet, which replaces the shared tile
    // style.
    if (!m_cellular || m_cellular->peerName().isEmpty()) {
        if (!m_cellular)
            qCInfo(lcNet) << "cellular link not handed to the screens: cellular tile disabled";
        ui->pushButton_3G->setStyleSheet(
                QStringLiteral("QPushButton{background-color: rgb(195, 195, 195);"
                               " color: rgb(160, 160, 160); border-radius: 3px; border: none;}"));
        ui->pushButton_3G->setEnabled(false);
    }
    const QFont tiles(QStringLiteral("Roboto"), 16);
    ui->pushButton_wireless->setFont(tiles);
    ui->pushButton_3G->setFont(tiles);
}

NetworkSetDialog::~NetworkSetDialog()
{
    delete ui;
}

void NetworkSetDialog::wirelessset()
{
    auto *screen = new WiFiConfigureDialog(this);
    // exec() blocks until the screen closes; deleteLater() then frees it on a later event loop
    // turn.
    screen->exec();
    screen->deleteLater();
}

void NetworkSetDialog::net3Gset()
{
    // The tile is already disabled without a link, but the slot still refuses to build the screen.
    if (!m_cellular)
        return;
    auto *screen = new Net3GConfigureDialog(this, m_cellular);
    screen->exec();
    screen->deleteLater();
}
