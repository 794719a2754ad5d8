/*
 * Builds the numeric keypad and keeps the number typed on it. setupUi lays out twelve keys in a
 * 3-by-4 grid and captions the digit keys. The constructor wires each key to a slot and seeds
 * m_text from the bound line edit. Every digit, point or minus passes the length check in
 * atMaximum, which shows a modal notice when the number is full. Every change rewrites the whole
 * line edit from m_text through showText.
 */
#include "numberkeyboardwidget.h"
#include "numberkeyboardwidget_p.h"

#include "mymessagebox.h"
#include "tvxpushbutton.h"
#include "uistyle.h"

#include <QLineEdit>
#include <QPainter>

void Ui_NumberKeyBoard::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("NumberKeyBoard"));
    form->resize(184, 244);
    form->setStyleSheet(QString());
    // keys, names and pictures are parallel arrays: the same index must describe the same key, and
    // that index also fixes the key's place in the grid.
    TVXPushButton **keys[12] = {&pushButton,   &pushButton_2,  &pushButton_3,  &pushButton_4,
                                &pushButton_5, &pushButton_6,  &pushButton_7,  &pushButton_8,
                                &pushButton_9, &pushButton_12, &pushButton_10, &pushButton_11};
    const char *names[12] = {"pushButton",   "pushButton_2",  "pushButton_3",  "pushButton_4",
                             "pushButton_5", "pushButton_6",  "pushButton_7",  "pushButton_8",
                             "pushButton_9", "pushButton_12", "pushButton_10", "pushButton_11"};
    const char *pictures[12]
            = {"number", "number", "number", "number",     "number", "number",
               "number", "number", "number", "number_dot", "number", "number_delete"};
    const QFont keyFont = UiStyle::robotoFont(16);
    for (int i = 0; i < 12; ++i) {
        auto *key = new TVXPushButton(form);
        key->setObjectName(QLatin1String(names[i]));
        // Three keys per row, 60 pixels apart: index 9, the point key, lands at 10, 190, the 0 key
        // at 70, 190 and backspace at 130, 190, all inside the 184 x 244 form.
        key->move(10 + 60 * (i % 3), 10 + 60 * (i / 3));
        key->setPicName(QStringLiteral(":/images/%1").arg(QLatin1String(pictures[i])));
        key->setFont(keyFont, false);
        *keys[i] = key;
    }
    // Indexed by digit, so pushButton_10 is captioned 0 and pushButton to pushButton_9 are
    // captioned 1 to 9; the point and backspace keys show only their pictures.
    TVXPushButton *const digits[10]
            = {pushButton_10, pushButton,   pushButton_2, pushButton_3, pushButton_4,
               pushButton_5,  pushButton_6, pushButton_7, pushButton_8, pushButton_9};
    for (int d = 0; d < 10; ++d)
        digits[d]->setText(QString::number(d));
}

NumberKeyBoardWidget::NumberKeyBoardWidget(QLineEdit &edit, int maxLength, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NumberKeyBoard)
    , m_edit(&edit)
    , m_maxLength(maxLength)
{
    UiStyle::ensureResources();
    ui->setupUi(this);
    // Pairs each key with its slot so that one loop connects them all; pushButton_10 is 0 and
    // pushButton_11 is backspace.
    const QList<QPair<TVXPushButton *, void (NumberKeyBoardWidget::*)()>> keys
            = {{ui->pushButton, &NumberKeyBoardWidget::inputNum_1},
               {ui->pushButton_2, &NumberKeyBoardWidget::inputNum_2},
               {ui->pushButton_3, &NumberKeyBoardWidget::inputNum_3},
               {ui->pushButton_4, &NumberKeyBoardWidget::inputNum_4},
               {ui->pushButton_5, &NumberKeyBoardWidget::inputNum_5},
               {ui->pushButton_6, &NumberKeyBoardWidget::inputNum_6},
               {ui->pushButton_7, &NumberKeyBoardWidget::inputNum_7},
               {ui->pushButton_8, &NumberKeyBoardWidget::inputNum_8},
               {ui->pushButton_9, &NumberKeyBoardWidget::inputNum_9},
               {ui->pushButton_10, &NumberKeyBoardWidget::inputNum_0},
               {ui->pushButton_11, &NumberKeyBoardWidget::inputNum_backspace},
               {ui->pushButton_12, &NumberKeyBoardWidget::inputNum_dot}};
    for (const auto &key : keys)
        connect(key.first, &TVXPushButton::clicked, this, key.second);
    // The point key also reports a long press, which types a minus sign; a click on it still types
    // the point.
    ui->pushButton_12->longPressEnabled = true;
    connect(ui->pushButton_12, &TVXPushButton::longpressed, this,
            &NumberKeyBoardWidget::inputNum_minus);

    // Only a whole number of 1 or more is taken over: "42" starts as "42", while "0", "-5", "3.5"
    // or empty text start the keypad empty. The line edit itself stays as it is until the first
    // key.
    bool ok = false;
    const int value = edit.text().toInt(&ok);
    m_text = ok && value >= 1 ? QString::number(value) : QString();
}

NumberKeyBoardWidget::~NumberKeyBoardWidget() = default;

const Ui::NumberKeyBoard &NumberKeyBoardWidget::form() const
{
    return *ui;
}

// The length counts every character, the point and minus included; e.g. with maxLength 3, "1.5" is
// full and a further key shows the notice instead of typing.
bool NumberKeyBoardWidget::atMaximum()
{
    if (m_text.size() < m_maxLength)
        return false;
    info_outRange();
    return true;
}

void NumberKeyBoardWidget::showText()
{
    m_edit->setText(m_text);
}

void NumberKeyBoardWidget::append(const QString &key)
{
    // Shows the notice and types nothing when the number is already full.
    if (atMaximum())
        return;
    m_text += key;
    showText();
}

void NumberKeyBoardWidget::inputNum_dot()
{
    // A second point is ignored without a notice; a point may also be the first character.
    if (atMaximum() || m_text.contains(QLatin1Char('.')))
        return;
    m_text += QLatin1Char('.');
    showText();
}

// Backspace and clear are never limited; chop on empty text leaves it empty.
void NumberKeyBoardWidget::inputNum_backspace()
{
    m_text.chop(1);
    showText();
}

void NumberKeyBoardWidget::inputNum_clear()
{
    m_text.clear();
    showText();
}

void NumberKeyBoardWidget::setText(const QString &text)
{
    // Unlike typing, a longer text is refused whole and the current number is kept; text of
    // exactly maxLength is accepted.
    if (text.size() > m_maxLength) {
        info_outRange();
        return;
    }
    m_text = text;
    showText();
}

void NumberKeyBoardWidget::info_outRange()
{
    // The notice quotes the largest number of that length: maxLength 4 gives "9999"; qMax turns a
    // negative length into zero nines.
    const QString limit(qMax(0, m_maxLength), QLatin1Char('9'));
    // exec() blocks until the box's single key is pressed; the box is parented to the keypad and
    // destroyed on return.
    myMessageBox box(tr("输入不能超出%1,请重新输入").arg(limit), 1, QString(), this);
    box.exec();
}

void NumberKeyBoardWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The background picture is loaded on each paint and stretched over the whole widget.
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/inputnumber2.png")));
}
