/*
 * Runs the password prompt for one network. It shows the network name and, for a secured network,
 * a masked password field fed by an on-screen keyboard. A saved password arrives locked: modify
 * unlocks it, and connect stores an edited password again when it fits the network's key rule,
 * then accepts. Delete calls RemoveWifi for the name; if that network is the one in use, it also
 * removes all networks from the WLAN link, deletes the default route and asks the cloud link to
 * disconnect. An event filter keeps the connect button in step with the field and paints the name
 * and prompt over the style-sheet background.
 */
#include "wifipassworddialog.h"

#include "wifipassworddialog_p.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "logger.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "network/wlanpasswordrule.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The longest wait, in milliseconds, for the route command that Delete runs.
constexpr int kRouteWaitMs = 5000;
}

WiFiPasswordDialog::WiFiPasswordDialog(QString ssid, QString password, bool secured,
                                       QDialog *parent)
    : QDialog(parent)
    , ui(new Ui::WiFiPasswordDialog)
    , ssid(std::move(ssid))
    , password(std::move(password))
    , secured(secured)
{
    // setupUi must run first, because every later line reaches the widgets through ui.
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    // The field, modify and delete all start hidden; the secured branch and updateButtons show
    // only what applies.
    ui->password_lienedit->hide();
    ui->pushButton_modify->hide();
    ui->pushButton_delete->hide();
    // Shown passwords are masked, a saved one too; modify only unlocks editing.
    ui->password_lienedit->setEchoMode(QLineEdit::Password);

    if (this->secured) {
        // Keyboard wiring: the keyboard commits its text into the field and asks for the field's
        // current text through gettextIm. sendtext answers that request by emitting linetext back
        // to the keyboard.
        auto *keyboard = new TavrinIM(false);
        InputContext::setInputContext(ui->password_lienedit, keyboard);
        connect(keyboard, &TavrinIM::setCommitString, ui->password_lienedit, &QLineEdit::setText);
        connect(keyboard, &TavrinIM::gettextIm, this, &WiFiPasswordDialog::sendtext);
        connect(this, &WiFiPasswordDialog::linetext, keyboard, &TavrinIM::Imlinetext);
        // The filter on the field re-checks the connect button on every event the field receives,
        // so typing the first character enables connect.
        ui->password_lienedit->installEventFilter(this);
        ui->password_lienedit->show();
        // A password passed in counts as a saved one: it is shown locked, with modify and delete
        // offered, the same way setPassword treats it.
        if (!this->password.isEmpty()) {
            ui->password_lienedit->setText(this->password);
            ui->password_lienedit->setEnabled(false);
            ui->pushButton_modify->show();
            ui->pushButton_delete->show();
        }
        setFocus(Qt::OtherFocusReason);
        setFocusProxy(ui->password_lienedit);
    }
    // The filter on the dialog itself is what draws the name and the prompt on each Paint event.
    installEventFilter(this);
    InitDialog();
    updateButtons();

    connect(ui->pushButton_cancel, &TVXPushButton::clicked, this, &QDialog::reject);
    connect(ui->pushButton_connect, &TVXPushButton::clicked, this, &WiFiPasswordDialog::Connect);
    connect(ui->pushButton_modify, &TVXPushButton::clicked, this, &WiFiPasswordDialog::modify);
    connect(ui->pushButton_delete, &TVXPushButton::clicked, this, &WiFiPasswordDialog::Delete);
    // The cloud link lives in its own thread: the request reaches it queued.
    connect(this, &WiFiPasswordDialog::Signals_CloudDisconnect, QMqttInstance::Instance(),
            &QMqttInstance::Slots_MQTT_Disconnect, Qt::QueuedConnection);
}

WiFiPasswordDialog::~WiFiPasswordDialog()
{
    delete ui;
}

void WiFiPasswordDialog::InitDialog()
{
    // Chinese takes a font family list with Roboto as fallback; other languages take Roboto alone,
    // at size 12 either way.
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    QFont font(chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto"), 12);
    font.setBold(false);
    // All four buttons receive the same picture and font, and differ only in caption.
    const QList<QPair<TVXPushButton *, QString>> captions {{ui->pushButton_cancel, tr("取    消")},
                                                           {ui->pushButton_connect, tr("连    接")},
                                                           {ui->pushButton_modify, tr("修    改")},
                                                           {ui->pushButton_delete, tr("删除网络")}};
    for (const auto &c : captions) {
        c.first->setPicName(QStringLiteral(":/images/backbutton"));
        c.first->setText(c.second);
        c.first->setFont(font, false);
    }
}

QString WiFiPasswordDialog::GetPassword() const
{
    return ui->password_lienedit->text();
}

void WiFiPasswordDialog::setSSID(const QString &name)
{
    ssid = name;
    update();
}

// Lets one prompt be reused for another network. A non-empty saved password locks the field and
// shows modify and delete; an empty one clears and unlocks the field and hides both. updateButtons
// then sets connect from the new field text.
void WiFiPasswordDialog::setPassword(const QString &saved)
{
    password = saved;
    if (!password.isEmpty()) {
        ui->password_lienedit->setText(password);
        ui->password_lienedit->setEnabled(false);
        ui->pushButton_modify->show();
        ui->pushButton_delete->show();
    } else {
        ui->password_lienedit->clear();
        ui->password_lienedit->setEnabled(true);
        ui->pushButton_modify->hide();
        ui->pushButton_delete->hide();
    }
    updateButtons();
    update();
}

// Only stores the flag and repaints; the field is shown or hidden on the next updateButtons call.
void WiFiPasswordDialog::setSecurity(const bool &flag)
{
    secured = flag;
    update();
}

void WiFiPasswordDialog::clearPassword()
{
    ui->password_lienedit->clear();
}

void WiFiPasswordDialog::modify()
{
    ui->password_lienedit->setEnabled(true);
    ui->password_lienedit->setFocus(Qt::OtherFocusReason);
}

// With no saved password nothing is stored here. The typed text stays readable through GetPassword
// after accept.
void WiFiPasswordDialog::Connect()
{
    // A saved password is stored again (an edit replaces it), but only when
    // it fits the network's rule: a refused edit keeps the saved one.
    if (!password.isEmpty()) {
        // The rule check uses keyMode, which keeps its default until setKeyMode is called.
        if (wlanPasswordFits(keyMode, GetPassword()))
            saveWifiPasswd(ssid, GetPassword());
        else
            qCInfo(lcNet) << "edited WLAN password refused, saved one kept for" << ssid;
    }
    accept();
}

void WiFiPasswordDialog::sendtext()
{
    emit linetext(ui->password_lienedit->text());
}

// Always ends with reject, so a delete is never reported as an accepted connect.
void WiFiPasswordDialog::Delete()
{
    RemoveWifi(ssid);
    // Acts only when the deleted name is the network currently recorded as connected; an empty
    // name never matches. Networks are removed from the link set by setWlanLink, or from the
    // program's link when none was set.
    if (!ssid.isEmpty() && ssid == GlobalVariable::gs_wificonnectname.value()) {
        (wlan ? wlan : WiFiConfig::Instance())->removeNetwork(QStringLiteral("all"));
        // Drops the default route, waiting at most kRouteWaitMs for the command to finish.
        CommandRunner::run(QStringLiteral("route"),
                           {QStringLiteral("del"), QStringLiteral("default")}, kRouteWaitMs);
        // Only when the net type is 0 is the cloud session asked to end. The signal is emitted by
        // a 1 ms single shot, so it is sent after this call has returned.
        if (GlobalVariable::gs_nettype == 0)
            Clock::singleShot(1, this, [this] { emit Signals_CloudDisconnect(); });
    }
    reject();
}

// For a secured network, connect is enabled only while the field holds text: an empty field
// disables it, and one typed character enables it on the next filtered event. An open network
// always allows connect and hides the field.
void WiFiPasswordDialog::updateButtons()
{
    if (secured) {
        ui->pushButton_connect->setEnabled(!ui->password_lienedit->text().isEmpty());
        ui->password_lienedit->show();
    } else {
        ui->pushButton_connect->setEnabled(true);
        ui->password_lienedit->hide();
    }
}

bool WiFiPasswordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the field still handle each event itself; the filter only watches.
    if (watched == ui->password_lienedit) {
        updateButtons();
        return false;
    }
    // Because the filter returns true, the Paint event never reaches the dialog a second time, and
    // the text drawn here stays on top.
    if (watched == this && event->type() == QEvent::Paint) {
        // Runs before the dialog's own paint: draw after the style-sheet background.
        QDialog::event(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QPainterPath name;
        // The name is drawn in white at baseline (20, 23) with Roboto 10.
        name.addText(20, 23, QFont(QStringLiteral("Roboto"), 10), ssid);
        painter.fillPath(name, Qt::white);
        // The prompt line is drawn only for secured networks, in black at baseline y 65, just
        // above the field at y 80.
        if (secured) {
            const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
            QPainterPath prompt;
            prompt.addText(
                    104, 65,
                    QFont(chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto"),
                          10),
                    tr("请输入密码"));
            painter.fillPath(prompt, Qt::black);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
