#include "querypickers.h"

#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QSignalMapper>

namespace {

QFont choiceFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

TVXPushButton *choice(QWidget *parent, QSignalMapper *mapper, const char *name, const QPoint &at,
                      const QString &caption, const QString &sent)
{
    auto *b = new TVXPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setPicName(QStringLiteral(":/images/button"));
    b->move(at);
    b->setText(caption);
    b->setFont(choiceFont(), false);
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
    emit sendpatienttype(text);
    close();
}
