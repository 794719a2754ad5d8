#include "numberinputpanel.h"
#include "numberinputpanel_p.h"

#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalMapper>
#include <QWindow>

namespace {

// Keys are 114 x 44, the size of their pictures.
constexpr int kColumns[4] = {6, 124, 242, 360};
constexpr int kRows[4] = {4, 52, 100, 148};

} // namespace

void Ui_NumberInput::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("NumberInput"));
    form->resize(480, 196);
    struct Key
    {
        TVXPushButton **button;
        const char *name;
        int row, column;
        const char *caption;
        const char *picture;
    };
    const Key keys[] = {
            {&panelButton_1, "panelButton_1", 0, 0, "1", "numberinput"},
            {&panelButton_2, "panelButton_2", 0, 1, "2", "numberinput"},
            {&panelButton_3, "panelButton_3", 0, 2, "3", "numberinput"},
            {&panelButton_4, "panelButton_4", 1, 0, "4", "numberinput"},
            {&panelButton_5, "panelButton_5", 1, 1, "5", "numberinput"},
            {&panelButton_6, "panelButton_6", 1, 2, "6", "numberinput"},
            {&panelButton_7, "panelButton_7", 2, 0, "7", "numberinput"},
            {&panelButton_8, "panelButton_8", 2, 1, "8", "numberinput"},
            {&panelButton_9, "panelButton_9", 2, 2, "9", "numberinput"},
            {&Button_dot, "Button_dot", 3, 0, ".", "numberinput"},
            {&panelButton_0, "panelButton_0", 3, 1, "0", "numberinput"},
            {&Button_minus, "Button_minus", 3, 2, "-", "numberinput"},
            {&Button_back, "Button_back", 0, 3, "", "numberinput"},
            {&Button1, "Button1", 1, 3, "", "number1"},
            {&Button2, "Button2", 2, 3, "", "number1"},
            {&Button_ok, "Button_ok", 3, 3, "", "OK"},
    };
    const QFont keyFont = UiStyle::robotoFont(16);
    for (const Key &k : keys) {
        auto *button = new TVXPushButton(form);
        button->setObjectName(QLatin1String(k.name));
        button->setPicName(QStringLiteral(":/images/%1").arg(QLatin1String(k.picture)));
        button->move(kColumns[k.column], kRows[k.row]);
        button->setFont(keyFont, false);
        button->setText(QLatin1String(k.caption));
        *k.button = button;
    }
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    retranslateUi(form);
}

void Ui_NumberInput::retranslateUi(QWidget *form)
{
    Q_UNUSED(form)
    Button_back->setText(NumberInputPanel::tr("删除"));
    Button_ok->setText(NumberInputPanel::tr("确定"));
}

NumberInputPanel::NumberInputPanel()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                      | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
    , ui(new Ui::NumberInput)
    , m_mapper(new QSignalMapper(this))
{
    UiStyle::ensureResources();
    ui->setupUi(this);
    setFocusPolicy(Qt::NoFocus);
    // Showing the keypad must not take the focus from the field being edited.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral(
            "QWidget#NumberInput{background-image: url(:/images/inputnumber.png);}"));

    const QPair<TVXPushButton *, int> mapped[]
            = {{ui->panelButton_1, 1},  {ui->panelButton_2, 2}, {ui->panelButton_3, 3},
               {ui->panelButton_4, 4},  {ui->panelButton_5, 5}, {ui->panelButton_6, 6},
               {ui->panelButton_7, 7},  {ui->panelButton_8, 8}, {ui->panelButton_9, 9},
               {ui->panelButton_0, 10}, {ui->Button_dot, 11},   {ui->Button_back, 12},
               {ui->Button_minus, 13}};
    for (const auto &key : mapped) {
        connect(key.first, &TVXPushButton::clicked, m_mapper, QOverload<>::of(&QSignalMapper::map));
        m_mapper->setMapping(key.first, key.second);
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &NumberInputPanel::buttonClicked);
    // A held point key types nothing: the long press swallows the click.
    ui->Button_dot->longPressEnabled = true;
    connect(qApp, &QApplication::focusChanged, this, &NumberInputPanel::saveFocusWidget);
    connect(ui->Button_ok, &TVXPushButton::clicked, this, &NumberInputPanel::exitinput);
}

NumberInputPanel::~NumberInputPanel()
{
    // Destroying the children moves the focus: the slot must not run on a
    // dialog already half destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

const Ui::NumberInput &NumberInputPanel::form() const
{
    return *ui;
}

void NumberInputPanel::saveFocusWidget(QWidget *oldFocus, QWidget *newFocus)
{
    Q_UNUSED(oldFocus)
    // Some window systems activate every window shown, the keypad included:
    // that takes the focus from the field but moves it nowhere.
    if (!newFocus && windowHandle() && QGuiApplication::focusWindow() == windowHandle())
        return;
    // The window system may hand the focus to the tapped field only after the
    // tap that opened the keypad (its window activated by that tap, right
    // after a message box closed): that is no move away from it.
    if (newFocus && newFocus == m_field)
        return;
    hide();
}

void NumberInputPanel::buttonClicked(int n)
{
    switch (n) {
    case 12:
        emit keyGenerated(Qt::Key_Backspace);
        break;
    case 11:
        emit characterGenerated(QLatin1Char('.'));
        break;
    case 13:
        emit characterGenerated(QLatin1Char('-'));
        break;
    case 10:
        emit characterGenerated(QLatin1Char('0'));
        break;
    default:
        if (n >= 1 && n <= 9)
            emit characterGenerated(QLatin1Char(char('0' + n)));
        break;
    }
}

void NumberInputPanel::exitinput()
{
    emit Exit();
    close();
}

void NumberInputPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/inputnumber.png")));
}
