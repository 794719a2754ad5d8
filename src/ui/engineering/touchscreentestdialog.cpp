/*
 * Runs a touch accuracy test: 34 numbered buttons form a ring around the screen edge, and a
 * QSignalMapper hands each click to buttonClicked with the button's number. m_expected holds the
 * next number due. A full run from 1 to 34 stores the debug flag and opens the console. Any other
 * press resets the run and offers a recalibration through TsCalibrateDialog. The dialog deletes
 * itself when closed.
 */
#include "touchscreentestdialog.h"

#include "data/globalvariable.h"
#include "logger.h"
#include "settings/devicesettingini.h"
#include "tscalibratedialog.h"
#include "ui/console/netsetdialog.h"
#include "ui/settings/settingsstyle.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QPushButton>
#include <QSignalMapper>

namespace {
// Button n's place: the top edge left to right, the right edge downward, the
// bottom edge right to left, the left edge upward.
QRect ringPlace(int n)
{
    // Examples: 1 gives (0,0) and 10 gives (720,0) along the top. 11 gives (760,55) and 17 gives
    // (760,475) down the right. 18 gives (720,560) and 27 gives (0,560) along the bottom. 28 gives
    // (0,475) and 34 gives (0,55) up the left.
    if (n <= 10)
        return QRect((n - 1) * 80, 0, 80, 40);
    if (n <= 17)
        return QRect(760, 55 + (n - 11) * 70, 40, 70);
    if (n <= 27)
        return QRect(720 - (n - 18) * 80, 560, 80, 40);
    return QRect(0, 475 - (n - 28) * 70, 40, 70);
}
} // namespace

TouchScreenTestDialog::TouchScreenTestDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_mapper(new QSignalMapper(this))
    , m_calibrate(new TVXPushButton(this))
    , m_back(new TVXPushButton(this))
{
    setObjectName(QStringLiteral("TouchScreenTestDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 600);
    move(0, 0);
    setStyleSheet(QStringLiteral("QDialog#TouchScreenTestDialog{border-image: "
                                 "url(:/images/mainwindow_background.png);}"));
    for (int n = 1; n <= kButtons; ++n) {
        QPushButton *b = new QPushButton(QString::number(n), this);
        b->setObjectName(QStringLiteral("pushButton%1").arg(n));
        b->setGeometry(ringPlace(n));
        m_buttons[n - 1] = b;
        // qOverload picks the argument-less map(), so the mapper looks up the sender's number.
        connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(b, n);
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &TouchScreenTestDialog::buttonClicked);
    m_calibrate->setObjectName(QStringLiteral("pushButton_touchscreen"));
    m_calibrate->move(287, 220);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    m_back->move(287, 320);
    connect(m_calibrate, &TVXPushButton::clicked, this,
            &TouchScreenTestDialog::calibratetouchscreen);
    connect(m_back, &TVXPushButton::clicked, this, &TouchScreenTestDialog::exit);
    InitDialog();
}

TouchScreenTestDialog::~TouchScreenTestDialog() = default;

void TouchScreenTestDialog::InitDialog()
{
    UiStyle::ensureResources();
    setWindowTitle(tr("Dialog"));
    const QFont numbers = UiStyle::robotoFont(16);
    for (QPushButton *b : m_buttons)
        b->setFont(numbers);
    for (TVXPushButton *b : {m_calibrate, m_back}) {
        b->setPicName(QStringLiteral(":/images/button"));
        b->setFont(UiStyle::font(16), false);
    }
    m_calibrate->setText(tr("触摸屏校准"));
    m_back->setText(tr("返    回"));
}

// Returns null for any number outside 1 to 34.
QPushButton *TouchScreenTestDialog::button(int number) const
{
    return number >= 1 && number <= kButtons ? m_buttons[number - 1] : nullptr;
}

void TouchScreenTestDialog::buttonClicked(int number)
{
    m_last = number;
    // Only 34 pressed when 34 is due completes the test; the run resets so the next attempt starts
    // at 1.
    if (number == kButtons && m_expected == kButtons) {
        m_expected = 1;
        update();
        // A failed save only warns; the console still opens.
        if (!DeviceSettingIni::Instance()->setdebug(1))
            SettingsStyle::tellNotSaved(this);
        openConsole();
        return;
    }
    // With 5 due, pressing 5 moves to 6. Pressing 7, or pressing 4 again, falls through to the
    // reset below.
    if (number != kButtons && number == m_expected) {
        m_expected = number + 1;
        return;
    }
    m_expected = 1;
    myMessageBox box(tr("触摸存在偏移，请重新校准！"), 2, QString(), this);
    if (box.exec() == 1)
        calibratetouchscreen();
}

// A passed test opens the engineering console; its exit closes this screen
// too. Like the network tile, only the engineering start offers the console.
void TouchScreenTestDialog::openConsole()
{
    if (GlobalVariable::gs_starupType != 1) {
        qCInfo(lcUi) << "touch test passed: the console opens on the engineering start only";
        return;
    }
    netsetDialog::execConsole(this);
    // Runs after the console's own exec returns, so leaving the console closes this screen as
    // well.
    exit();
}

void TouchScreenTestDialog::calibratetouchscreen()
{
    myMessageBox box(tr("开始进行屏幕校准？"), 2, QString(), this);
    if (box.exec() == 1)
        TsCalibrateDialog::recalibrate(this);
}

void TouchScreenTestDialog::exit()
{
    emit exittouchdialog();
    close();
}
