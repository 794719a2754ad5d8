/*
 * Builds three modal choice screens on an 800 by 600 form from shared helpers that make picture
 * buttons in the language's font. SelectDialog pages any list of texts through nine fixed buttons:
 * the page index picks which slice of choices is written into them, the arrows step the index, and
 * a press stores the caption and closes. SelectControlTypeDialog and SelectSexDialog each write
 * their answer into GlobalVariable (scontroltype, spatient's sex) and accept, except that a
 * non-zero sex mode hands the word out through the sendsex signal instead. Both of these delete
 * themselves on close; SelectDialog is left to its caller.
 */
#include "choicedialogs.h"

#include "data/globalvariable.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDebug>

namespace {

// "方正兰亭,Roboto" 16 pt in Chinese, "Roboto" 14 pt otherwise.
QFont languageFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

TVXPushButton *pictureButton(QWidget *parent, const char *name, const QString &picture,
                             const QPoint &at, const QString &caption)
{
    return TVXPushButton::create(parent, name, picture, caption, languageFont(), at);
}

void setUpForm(QDialog *dialog, const char *name)
{
    // A name already given by the caller is kept; the fixed name is only a fallback.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QLatin1String(name));
    dialog->resize(800, 600);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

} // namespace

SelectDialog::SelectDialog(QVector<QString> choices, QWidget *parent)
    : BaseStyleDialog(parent)
    , choices(std::move(choices))
{
    setUpForm(this, "SelectDialog");
    const int w = 800;
    const int h = 600;
    // The arrows sit at the form's edges, a tenth of the width in from each side and four tenths
    // of the way down: (40, 240) and (720, 240).
    back = pictureButton(this, "pushButton_back", QStringLiteral(":/images/bubutton"), {89, 511},
                         tr("返    回"));
    previous = pictureButton(this, "pushButton_previous", QStringLiteral(":/images/leftbutton"),
                             {w / 10 / 2, h / 10 * 4}, QString());
    nextButton = pictureButton(this, "pushButton_next", QStringLiteral(":/images/rightbutton"),
                               {w / 10 * 9, h / 10 * 4}, QString());
    // A 3 by 3 grid of buttons reused on every page: button 4 sits at (110 + 220, 161 + 90) =
    // (330, 251). All share one slot, which tells them apart by sender().
    for (int i = 0; i < 9; ++i) {
        TVXPushButton *b
                = pictureButton(this, "pushButton_choice", QStringLiteral(":/images/bubutton"),
                                {110 + 220 * (i % 3), 161 + 90 * (i / 3)}, QString());
        b->setObjectName(QStringLiteral("pushButton_choice%1").arg(i));
        choiceButtons << b;
        connect(b, &QPushButton::clicked, this, &SelectDialog::slots_checkButton);
    }
    // Fills page 0 before the arrows are wired; with an empty list, no button is shown and both
    // arrows stay hidden.
    UpdateButtonByPageIndex(pageIndex);
    updateArrows();
    connect(back, &QPushButton::clicked, this, &QDialog::close);
    connect(previous, &QPushButton::clicked, this, &SelectDialog::checkPreviousPage);
    connect(nextButton, &QPushButton::clicked, this, &SelectDialog::checkNextPage);
}

SelectDialog::~SelectDialog() = default;

void SelectDialog::HideAllButton()
{
    for (TVXPushButton *b : qAsConst(choiceButtons))
        b->hide();
}

bool SelectDialog::UpdateButtonByPageIndex(int page)
{
    HideAllButton();
    // The last page can be partial: 20 choices on page 2 give k = 18 and 19, filling buttons 0 and
    // 1 and leaving the rest hidden by HideAllButton. This does not change pageIndex, so the arrow
    // slots update it before calling.
    const int end = qMin(page * 9 + 9, choices.size());
    for (int k = page * 9; k < end; ++k) {
        TVXPushButton *b = choiceButtons.at(k - page * 9);
        b->setText(choices.at(k));
        b->show();
    }
    updateArrows();
    return true;
}

void SelectDialog::checkPreviousPage()
{
    if (pageIndex > 0) {
        --pageIndex;
        UpdateButtonByPageIndex(pageIndex);
    }
}

void SelectDialog::checkNextPage()
{
    // getTotalPage rounds up, so 20 choices give (20 + 8) / 9 = 3 pages and the next arrow stops
    // at page 2.
    if (pageIndex < getTotalPage() - 1) {
        ++pageIndex;
        UpdateButtonByPageIndex(pageIndex);
    }
}

void SelectDialog::slots_checkButton()
{
    auto *button = qobject_cast<TVXPushButton *>(sender());
    if (!button) {
        qDebug() << "!pButton = true";
        return;
    }
    // The choice is handed back only through choiceName and close(), not accept(); a caller reads
    // getChoiceName(), which stays empty when back was pressed.
    choiceName = button->text();
    close();
}

void SelectDialog::updateArrows()
{
    const int pages = getTotalPage();
    // A single page, or none, needs no arrows; otherwise setPageArrows gets whether this is the
    // first and last page.
    if (pages <= 1) {
        previous->hide();
        nextButton->hide();
        return;
    }
    setPageArrows(previous, nextButton, pageIndex == 0, pageIndex == pages - 1);
    previous->show();
    nextButton->show();
}

SelectControlTypeDialog::SelectControlTypeDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setUpForm(this, "SelectControlTypeDialog");
    // The caller must not delete this dialog after exec(), since closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    pushButton_back = pictureButton(this, "pushButton_back", QStringLiteral(":/images/bubutton"),
                                    {95, 511}, tr("返    回"));
    pushButton_noserum
            = pictureButton(this, "pushButton_noserum", QStringLiteral(":/images/button"),
                            {419, 251}, tr("非血清基质质控"));
    pushButton_serum = pictureButton(this, "pushButton_serum", QStringLiteral(":/images/button"),
                                     {199, 251}, tr("血清基质质控"));
    // Language 3 gets 12 pt captions on the two long buttons; other languages keep the 16 or 14 pt
    // font.
    if (GlobalVariable::slanguage == 3) {
        QFont small = languageFont();
        small.setPointSize(12);
        pushButton_noserum->setFont(small, false);
        pushButton_serum->setFont(small, false);
    }
    connect(pushButton_serum, &QPushButton::clicked, this, &SelectControlTypeDialog::selectserum);
    connect(pushButton_back, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButton_noserum, &QPushButton::clicked, this,
            &SelectControlTypeDialog::selectnoserum);
}

SelectControlTypeDialog::~SelectControlTypeDialog() = default;

void SelectControlTypeDialog::selectserum()
{
    // Serum-matrix control stores 0 and the other material 1; back closes without writing
    // scontroltype, so resetState's 0 stands.
    GlobalVariable::scontroltype = 0;
    accept();
}

void SelectControlTypeDialog::selectnoserum()
{
    GlobalVariable::scontroltype = 1;
    accept();
}

SelectSexDialog::SelectSexDialog(int sexMode, QWidget *parent)
    : BaseStyleDialog(parent)
    , sexMode(sexMode)
{
    setUpForm(this, "SelectSexDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    const QString button = QStringLiteral(":/images/button");
    pushButton_Cancel
            = pictureButton(this, "pushButton_Cancel", QStringLiteral(":/images/bubutton"),
                            {94, 511}, tr("取    消"));
    pushButton_Female
            = pictureButton(this, "pushButton_Female", button, {309, 251}, tr("女    性"));
    pushButton_Male = pictureButton(this, "pushButton_Male", button, {89, 251}, tr("男    性"));
    pushButton_Other = pictureButton(this, "pushButton_Other", button, {529, 251}, tr("其    他"));
    connect(pushButton_Male, &QPushButton::clicked, this, &SelectSexDialog::selectmale);
    connect(pushButton_Female, &QPushButton::clicked, this, &SelectSexDialog::selectfemale);
    connect(pushButton_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pushButton_Other, &QPushButton::clicked, this, &SelectSexDialog::selectother);
    // Chinese offers male and female only: other is hidden and the two are moved to centre.
    if (UiStyle::isChinese()) {
        // Two choices only, centred.
        pushButton_Other->hide();
        pushButton_Male->move(204, 256);
        pushButton_Female->move(424, 256);
    }
    // Mode 1 removes the way out, so the operator must pick a sex.
    if (sexMode == 1)
        pushButton_Cancel->hide();
}

SelectSexDialog::~SelectSexDialog() = default;

void SelectSexDialog::choose(const QString &word)
{
    // A non-zero mode leaves spatient untouched and ends by close() rather than accept(), so
    // callers in those modes listen to sendsex rather than read the result.
    if (sexMode != 0) {
        emit sendsex(word);
        close();
        return;
    }
    GlobalVariable::spatient.setSex(word);
    accept();
}
