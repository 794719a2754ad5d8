/*
 * Builds a paged picker of office buttons from the office store's list, nine to a page, showing
 * the list in reverse. A signal mapper maps each button to its creation index, which buttonClicked
 * turns back into the list index before emitting the office name. The arrows step through pages,
 * and updateArrows hides them when one page is enough.
 */
#include "selectofficedialog.h"

#include "data/globalvariable.h"
#include "settings/officeinterface.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QButtonGroup>
#include <QSignalMapper>
#include <QStackedWidget>

namespace {
constexpr int kPerPage = 9;

} // namespace

SelectOfficeDialog::SelectOfficeDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_group(new QButtonGroup(this))
    , m_mapper(new QSignalMapper(this))
{
    setObjectName(QStringLiteral("SelectOfficeDialog"));
    setWindowTitle(tr("Dialog"));
    pushButton_left = new TVXPushButton(this);
    pushButton_left->setObjectName(QStringLiteral("pushButton_left"));
    pushButton_left->setPicName(QStringLiteral(":/images/leftbutton"));
    pushButton_left->move(40, 265);
    pushButton_right = new TVXPushButton(this);
    pushButton_right->setObjectName(QStringLiteral("pushButton_right"));
    pushButton_right->setPicName(QStringLiteral(":/images/rightbutton"));
    pushButton_right->move(716, 265);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(89, 161, 622, 246);
    stackedWidget->setStyleSheet(QString());
    connect(pushButton_left, &QPushButton::clicked, this, &SelectOfficeDialog::pageup);
    connect(pushButton_right, &QPushButton::clicked, this, &SelectOfficeDialog::pagenext);

    // The list is copied once here, so offices added to the store later do not appear until a new
    // picker is built.
    m_offices = OfficeInterface::Instance()->m_officeList;
    const int n = m_offices.size();
    QFont font;
    if (UiStyle::isChinese())
        font = UiStyle::font(16);
    else if (GlobalVariable::slanguage == GlobalVariable::Russian
             || GlobalVariable::slanguage == GlobalVariable::German)
        font = UiStyle::robotoFont(12);
    else
        font = UiStyle::robotoFont(14);
    QWidget *page = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % kPerPage == 0) {
            page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            stackedWidget->addWidget(page);
        }
        auto *b = new TVXPushButton(page);
        b->setPicName(QStringLiteral(":/images/button"));
        b->setFont(font, false);
        // Button i shows office n - 1 - i, so with three offices button 0 shows the last one.
        // buttonClicked undoes the same mapping.
        b->setText(caption(m_offices.at(n - 1 - i).toString()));
        b->move(UiStyle::nineGridPlace(i, n));
        connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(b, i);
        m_group->addButton(b, i);
        b->show();
        m_buttons << b;
        m_lastButton = b;
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &SelectOfficeDialog::buttonClicked);
    stackedWidget->setCurrentIndex(0);
    updateArrows();
}

SelectOfficeDialog::~SelectOfficeDialog()
{
    // Deleting a child widget detaches it from its page, so the pages deleted later with the
    // stacked widget do not free these buttons again.
    qDeleteAll(m_buttons);
}

QString SelectOfficeDialog::caption(const QString &office)
{
    if (UiStyle::isChinese())
        return office;
    // Example: "Internal Medicine Ward" becomes "Internal" over "Medicine Ward", while a one-word
    // name is returned as is.
    QStringList parts = office.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return office;
    const QString first = parts.takeFirst();
    return first + QLatin1Char('\n') + parts.join(QLatin1Char(' '));
}

void SelectOfficeDialog::buttonClicked(int index)
{
    const int n = m_offices.size();
    // Ids outside the built range are ignored. A valid tap sends the name and closes the picker
    // rather than accepting it.
    if (index < 0 || index >= n)
        return;
    emit sendoffice(m_offices.at(n - 1 - index).toString());
    close();
}

void SelectOfficeDialog::pageup()
{
    if (stackedWidget->currentIndex() > 0)
        stackedWidget->setCurrentIndex(stackedWidget->currentIndex() - 1);
    updateArrows();
}

void SelectOfficeDialog::pagenext()
{
    if (stackedWidget->currentIndex() < stackedWidget->count() - 1)
        stackedWidget->setCurrentIndex(stackedWidget->currentIndex() + 1);
    updateArrows();
}

void SelectOfficeDialog::updateArrows()
{
    // Nine or fewer offices fit on one page, so both arrows are hidden. Otherwise they are shown
    // and told whether the current page is the first or the last.
    if (m_offices.size() < 10) {
        pushButton_left->hide();
        pushButton_right->hide();
        return;
    }
    const int page = stackedWidget->currentIndex();
    setPageArrows(pushButton_left, pushButton_right, page == 0, page == stackedWidget->count() - 1);
    pushButton_left->show();
    pushButton_right->show();
}
