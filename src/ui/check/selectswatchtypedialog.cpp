/*
 * Lets the user pick a sample type among those the offer enables. The constructor copies the three
 * offer flags, builds four buttons with one helper, and hides and recentres buttons when only
 * serum or only plasma is offered. A choice writes both the patient's swatch type and
 * GlobalVariable::ssampletype before accepting, while back only closes. The dialog is set to
 * delete itself when closed.
 */
#include "selectswatchtypedialog.h"

#include "data/globalvariable.h"
#include "settings/devicesettingini.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

SelectSwatchTypeDialog::SelectSwatchTypeDialog(SampleTypeSelect &offer, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_wholeBlood(offer.WholeBlood)
    , m_serum(offer.Serum)
    , m_plasma(offer.Plasma)
{
    setObjectName(QStringLiteral("SelectSwatchTypeDialog"));
    setWindowTitle(tr("Dialog"));
    // Since the dialog deletes itself on close, it has to be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    auto button = [&](const char *name, const QString &picture, const QPoint &at,
                      const QString &caption) {
        auto *b = new TVXPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setPicName(picture);
        b->move(at);
        b->setText(caption);
        b->setFont(font, false);
        return b;
    };
    const QString pic = QStringLiteral(":/images/button");
    pushButton_whole = button("pushButton_whole", pic, {89, 251}, tr("全    血"));
    pushButton_serum = button("pushButton_serum", pic, {309, 251}, tr("血    清"));
    pushButton_plasm = button("pushButton_plasm", pic, {529, 251}, tr("血    浆"));
    pushButton_back = button("pushButton_back", QStringLiteral(":/images/bubutton"), {89, 511},
                             tr("返    回"));

    // Whole blood is always offered; two choices sit centred.
    if (m_serum == 1 && m_plasma != 1) {
        // With both flags 1, or neither, all three buttons keep their first places. Example: serum
        // 1 and plasma 0 hides plasma and moves whole blood and serum to x 204 and 424 at y 256.
        pushButton_plasm->hide();
        pushButton_whole->move(204, 256);
        pushButton_serum->move(424, 256);
    } else if (m_serum != 1 && m_plasma == 1) {
        pushButton_serum->hide();
        pushButton_whole->move(204, 256);
        pushButton_plasm->move(424, 256);
    }
    connect(pushButton_whole, &QPushButton::clicked, this, &SelectSwatchTypeDialog::selectwhole);
    connect(pushButton_serum, &QPushButton::clicked, this, &SelectSwatchTypeDialog::selectserum);
    connect(pushButton_plasm, &QPushButton::clicked, this, &SelectSwatchTypeDialog::selectplasm);
    // Back goes straight to close and writes neither global.
    connect(pushButton_back, &QPushButton::clicked, this, &QDialog::close);
}

SelectSwatchTypeDialog::~SelectSwatchTypeDialog() = default;

void SelectSwatchTypeDialog::selectwhole()
{
    // The three slots set the numeric code as whole blood 2, serum 0, plasma 1, alongside the
    // translated name.
    GlobalVariable::spatient.setSwatchType(tr("全血"));
    GlobalVariable::ssampletype = 2;
    // Accepting only after both globals are written means a caller seeing Accepted can read them
    // at once.
    accept();
}

void SelectSwatchTypeDialog::selectserum()
{
    GlobalVariable::spatient.setSwatchType(tr("血清"));
    GlobalVariable::ssampletype = 0;
    accept();
}

void SelectSwatchTypeDialog::selectplasm()
{
    GlobalVariable::spatient.setSwatchType(tr("血浆"));
    GlobalVariable::ssampletype = 1;
    accept();
}
