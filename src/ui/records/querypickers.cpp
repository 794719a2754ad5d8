/*
 * Provides the three pickers the record search opens: sex, ward and office. Each button is
 * registered with a QSignalMapper, so a single slot receives the button's sent text or index,
 * emits it to the opener and closes the picker. The sex and ward pickers have fixed buttons; the
 * office picker builds pages of nine from the office list plus an "all" entry, and its arrows
 * follow the page shown in the stacked widget.
 */
#include "querypickers.h"

#include "recordnames.h"

#include "data/globalvariable.h"
#include "settings/officeinterface.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QButtonGroup>
#include <QSignalMapper>
#include <QStackedWidget>

namespace {

QFont choiceFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

// The mapper sends sent, not caption: captions carry padding spaces, while the opener compares
// against the unpadded text such as tr("全部").
TVXPushButton *choice(QWidget *parent, QSignalMapper *mapper, const char *name, const QPoint &at,
                      const QString &caption, const QString &sent)
{
    auto *b = TVXPushButton::create(parent, name, QStringLiteral(":/images/button"), caption,
                                    choiceFont(), at);
    QObject::connect(b, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(b, sent);
    return b;
}

} // namespace

SexSelectDialog::SexSelectDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_mapper(new QSignalMapper(this))
{
    setObjectName(QStringLiteral("SexSelectDialog"));
    resize(800, 600);
    const bool chinese = UiStyle::isChinese();
    // The first row sits higher in Chinese, and the Other button on a second row is shown only
    // outside Chinese.
    const int y = chinese ? 251 : 206;
    choice(this, m_mapper, "pushButton_all", {89, y}, tr("全    部"), tr("全部"));
    choice(this, m_mapper, "pushButton_Male", {309, y}, tr("男"), tr("男"));
    choice(this, m_mapper, "pushButton_Female", {529, y}, tr("女"), tr("女"));
    TVXPushButton *other
            = choice(this, m_mapper, "pushButton_Other", {89, 296}, tr("其    他"), tr("其他"));
    other->setVisible(!chinese);
    connect(m_mapper, &QSignalMapper::mappedString, this, &SexSelectDialog::buttonClickResponse);
}

TVXPushButton *SexSelectDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

void SexSelectDialog::buttonClickResponse(QString text)
{
    // The word stays empty for "all", which queryDialog::set() reads as no sex filter.
    QString word;
    if (text == tr("男"))
        word = QStringLiteral("male");
    else if (text == tr("女"))
        word = QStringLiteral("female");
    else if (text == tr("其他"))
        word = QStringLiteral("other");
    emit sendsex(text);
    emit sendsexword(word);
    close();
}

PatientTypeSelectDialog::PatientTypeSelectDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_mapper(new QSignalMapper(this))
{
    setObjectName(QStringLiteral("PatientTypeSelectDialog"));
    resize(800, 600);
    choice(this, m_mapper, "pushButton_all", {89, 251}, tr("全    部"), tr("全部"));
    choice(this, m_mapper, "pushButton_out", {309, 251}, tr("门    诊"), tr("门诊"));
    choice(this, m_mapper, "pushButton_in", {529, 251}, tr("住    院"), tr("住院"));
    connect(m_mapper, &QSignalMapper::mappedString, this,
            &PatientTypeSelectDialog::buttonClickResponse);
}

TVXPushButton *PatientTypeSelectDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

void PatientTypeSelectDialog::buttonClickResponse(QString text)
{
    // The ward picker sends the unpadded text itself, which the form uses both for its caption and
    // as the stored value.
    emit sendpatienttype(text);
    close();
}

OfficesSelectDialog::OfficesSelectDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_stack(new QStackedWidget(this))
    , m_group(new QButtonGroup(this))
    , m_mapper(new QSignalMapper(this))
{
    setObjectName(QStringLiteral("OfficesSelectDialog"));
    resize(800, 600);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(89, 161, 622, 246);
    const auto arrow = [this](const char *name, const QString &picture, int x) {
        return TVXPushButton::create(this, name, picture, QString(), QFont(), QPoint(x, 262));
    };
    m_left = arrow("pushButton_left", QStringLiteral(":/images/leftbutton"), 40);
    m_right = arrow("pushButton_right", QStringLiteral(":/images/rightbutton"), 716);
    connect(m_right, &QPushButton::clicked, this, &OfficesSelectDialog::pagenext);
    connect(m_left, &QPushButton::clicked, this, &OfficesSelectDialog::pageup);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &OfficesSelectDialog::buttonClickResponse);
    // Any page change, whether from the arrows or from createButtons(), refreshes the arrows.
    connect(m_stack, &QStackedWidget::currentChanged, this, &OfficesSelectDialog::updatePaging);
    createButtons();
}

OfficesSelectDialog::~OfficesSelectDialog() = default;

TVXPushButton *OfficesSelectDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

// Three words keep the last two together, so "A B C" becomes "A\nB C".
QString OfficesSelectDialog::caption(const QString &text)
{
    if (UiStyle::isChinese())
        return text;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() == 2)
        return parts.at(0) + QLatin1Char('\n') + parts.at(1);
    if (parts.size() == 3)
        return parts.at(0) + QLatin1Char('\n') + parts.at(1) + QLatin1Char(' ') + parts.at(2);
    return text; // one word, or four and more: the name as it stands
}

void OfficesSelectDialog::createButtons()
{
    // Read at every opening: office edits show at the next one.
    m_offices = OfficeInterface::Instance()->m_officeList;
    // "all" is appended last, but the buttons are made in reverse order, so it always comes first.
    m_offices.append(tr("全部"));
    const int n = m_offices.size();
    const int language = GlobalVariable::slanguage;
    // Language values 3 and 5 get 12-point text; the others get 14.
    const QFont font = UiStyle::isChinese()
            ? UiStyle::font(16)
            : UiStyle::robotoFont(language == 3 || language == 5 ? 12 : 14);
    QWidget *page = nullptr;
    // Button i shows entry n-1-i: with eleven offices plus "all", n is 12, button 0 shows "all",
    // buttons 0 to 8 fill the first page and 9 to 11 fill the second.
    for (int i = 0; i < n; ++i) {
        if (i % 9 == 0) {
            page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            m_stack->addWidget(page);
            m_stack->setCurrentWidget(page);
        }
        auto *b = new TVXPushButton(page);
        b->setObjectName(QStringLiteral("officeButton"));
        b->setPicName(QStringLiteral(":/images/button"));
        b->setText(caption(m_offices.at(n - 1 - i).toString()));
        b->setFont(font, false);
        b->move(UiStyle::nineGridPlace(i, n));
        b->show();
        connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(b, i);
        m_group->addButton(b, i);
    }
    // Building switched pages as it went, so the first page is shown again before the arrows are
    // set.
    m_stack->setCurrentIndex(0);
    updatePaging();
}

void OfficesSelectDialog::buttonClickResponse(int id)
{
    // The id is reversed back the same way, so button 0 sends entry n-1, "all"; value() gives an
    // empty string for an id outside the list.
    emit sendoffices(m_offices.value(m_offices.size() - 1 - id).toString());
    close();
}

void OfficesSelectDialog::pageup()
{
    if (m_stack->currentIndex() > 0)
        m_stack->setCurrentIndex(m_stack->currentIndex() - 1);
    // The arrows are refreshed even on the first page, where the index does not change and
    // currentChanged does not fire.
    updatePaging();
}

void OfficesSelectDialog::pagenext()
{
    if (m_stack->currentIndex() < m_stack->count() - 1)
        m_stack->setCurrentIndex(m_stack->currentIndex() + 1);
    updatePaging();
}

void OfficesSelectDialog::updatePaging()
{
    // The arrows show only when more than nine entries, "all" included, need a second page;
    // setPageArrows is told whether the current page is the first and whether it is the last.
    const bool paged = m_offices.size() > 9;
    m_left->setVisible(paged);
    m_right->setVisible(paged);
    if (!paged)
        return;
    setPageArrows(m_left, m_right, m_stack->currentIndex() == 0,
                  m_stack->currentIndex() == m_stack->count() - 1);
}
