/*
 * Three dialogs edit the office list that OfficeInterface keeps in m_officeList. The menu opens
 * the add and delete screens modally. The add screen checks a typed name against that list before
 * calling addoffice. The delete screen shows every office as a button, nine to a stacked page, and
 * calls deleteoffice once the operator confirms a touch. Every button's click goes through one
 * QSignalMapper to buttonClicked, carrying the office's list index. After a successful removal the
 * whole page stack is rebuilt from the list. A failed write leaves the screen as it was and shows
 * a notice.
 */
#include "officesdialogs.h"

#include "settingspages.h"

#include "data/globalvariable.h"
#include "input/tavrinim.h"
#include "logger.h"
#include "settings/officeinterface.h"
#include "ui/check/selectofficedialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QSignalMapper>
#include <QStackedWidget>

namespace {

// Office buttons per stacked page. display starts a new page at each multiple of this, so with 20
// offices, indices 0, 9 and 18 begin pages and the stack holds three.
constexpr int kPerPage = 9;

QFont captionFont()
{
    // Chinese captions use UiStyle::font(16) and other languages robotoFont(14). Every caption,
    // line edit and painted prompt in this file takes its font from here.
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

TVXPushButton *backButton(QWidget *screen, const QString &caption)
{
    return TVXPushButton::create(screen, "pushButton_Back", QStringLiteral(":/images/bubutton"),
                                 caption, captionFont(), QPoint(89, 511));
}

// Runs a modal myMessageBox and returns exec's result. Callers treat 1 as the confirming answer.
// They pass type 1 for notices and 2 for the question asked before a deletion.
int showBox(QWidget *parent, const QString &text, int type)
{
    myMessageBox box(text, type, QString(), parent);
    return box.exec();
}

} // namespace

// ---------------------------------------------------------------- add

OfficesAddDialog::OfficesAddDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("OfficesAddDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setGeometry(160, 288, 480, 42);
    lineEdit->setStyleSheet(QStringLiteral("border-radius: 6px;  border: 1px solid gray;"));
    pushButton_Save = new TVXPushButton(this);
    pushButton_Save->setObjectName(QStringLiteral("pushButton_Save"));
    pushButton_Save->move(573, 511);
    pushButton_Back = backButton(this, tr("返    回"));
    connect(pushButton_Save, &QPushButton::clicked, this, &OfficesAddDialog::save);
    connect(pushButton_Back, &QPushButton::clicked, this, &QWidget::close);
    // InitDialog must follow the widget creation above, because it styles pushButton_Save and
    // lineEdit and installs the input method on lineEdit.
    InitDialog();
}

OfficesAddDialog::~OfficesAddDialog() = default;

void OfficesAddDialog::InitDialog()
{
    pushButton_Save->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Save->setText(tr("保    存"));
    pushButton_Save->setFont(captionFont(), false);
    lineEdit->setFont(captionFont());
    // The dialog hands its focus to the line edit, so typing goes straight into the name field.
    setFocusProxy(lineEdit);
    setFocus();
    // The input method is parented to the dialog and deleted with it. Its committed text replaces
    // the field through setCommitString. When it asks for the current text through gettextIm,
    // sendtext answers by emitting linetext, which reaches Imlinetext.
    auto *im = new TavrinIM(true);
    im->setParent(this);
    InputContext::setInputContext(lineEdit, im);
    connect(im, &TavrinIM::setCommitString, this, &OfficesAddDialog::setCommitString);
    connect(im, &TavrinIM::gettextIm, this, &OfficesAddDialog::sendtext);
    connect(this, &OfficesAddDialog::linetext, im, &TavrinIM::Imlinetext);
}

bool OfficesAddDialog::isListed(const QString &name)
{
    // Checks the live list held by OfficeInterface through a reference, not a copy, so an office
    // added since this dialog opened is still found.
    const QList<QVariant> &list = OfficeInterface::Instance()->m_officeList;
    const bool chinese = UiStyle::isChinese();
    for (const QVariant &entry : list) {
        const QString office = entry.toString();
        // In Chinese the match is exact. Otherwise both sides are lowered first, so "Cardiology"
        // and "cardiology" count as one office, while " Cardiology" with a leading blank does not.
        if (chinese ? office == name : office.toLower() == name.toLower())
            return true;
    }
    return false;
}

void OfficesAddDialog::save()
{
    // Taken as typed: a leading blank makes another name.
    const QString text = lineEdit->text();
    // Only an empty field is refused. A name made only of blanks is not empty and goes on to the
    // checks below.
    if (text.isEmpty()) {
        showBox(this, tr("请输入新增科室名称"), 1);
        return;
    }
    if (isListed(text)) {
        showBox(this, tr("已有'%1'科室").arg(text), 1);
        return;
    }
    // A false return means the list was not saved. The dialog stays open with the name still
    // typed, so the operator can retry.
    if (!OfficeInterface::Instance()->addoffice(text)) {
        qCWarning(lcUi) << "office not added, office.json not written:" << text;
        showBox(this, tr("保存失败"), 1);
        return;
    }
    // The dialog closes only when the success notice returns 1. Any other result leaves it open.
    if (showBox(this, tr("保存成功"), 1) == 1)
        close();
}

void OfficesAddDialog::setCommitString(const QString &text)
{
    lineEdit->setText(text);
}

void OfficesAddDialog::sendtext()
{
    emit linetext(lineEdit->text());
}

void OfficesAddDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(captionFont());
    // The prompt is centred across the full 800-pixel width, just above the line edit that starts
    // at y 288.
    painter.drawText(QRect(0, 238, 800, 30), Qt::AlignCenter, tr("请输入新增科室:"));
}

// ---------------------------------------------------------------- menu

OfficesSetDialog::OfficesSetDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    resize(800, 600);
    // Builds one menu tile on the shared row at y 251. The add tile sits at x 199 and the delete
    // tile at x 419.
    const auto tile = [this](const char *name, int x) {
        auto *b = new TVXPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->move(x, 251);
        return b;
    };
    pushButton_addoffices = tile("pushButton_addoffices", 199);
    pushButton_deloffices = tile("pushButton_deloffices", 419);
    pushButton_Back = backButton(this, tr("返    回"));
    connect(pushButton_addoffices, &QPushButton::clicked, this, &OfficesSetDialog::addoffices);
    connect(pushButton_deloffices, &QPushButton::clicked, this, &OfficesSetDialog::deloffices);
    connect(pushButton_Back, &QPushButton::clicked, this, &QWidget::close);
    InitDialog();
}

OfficesSetDialog::~OfficesSetDialog() = default;

void OfficesSetDialog::InitDialog()
{
    pushButton_addoffices->setPicName(QStringLiteral(":/images/button"));
    pushButton_addoffices->setText(tr("增加科室"));
    pushButton_addoffices->setFont(captionFont(), false);
    pushButton_deloffices->setPicName(QStringLiteral(":/images/button"));
    pushButton_deloffices->setText(tr("删除科室"));
    pushButton_deloffices->setFont(captionFont(), false);
}

void OfficesSetDialog::addoffices()
{
    // Each menu choice runs its screen modally and destroys it on return. Because the delete
    // screen's constructor calls display, it reads the office list afresh on every opening.
    OfficesAddDialog dialog(this);
    dialog.exec();
}

void OfficesSetDialog::deloffices()
{
    OfficesDelDialog dialog(this);
    dialog.exec();
}

// ---------------------------------------------------------------- delete

OfficesDelDialog::OfficesDelDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_group(new QButtonGroup(this))
{
    resize(800, 600);
    pushButton_Back = backButton(this, tr("返    回"));
    const auto arrow = [this](const char *name, int x) {
        auto *b = new TVXPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->move(x, 262);
        return b;
    };
    pushButton_left = arrow("pushButton_left", 40);
    pushButton_right = arrow("pushButton_right", 716);
    connect(pushButton_Back, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_left, &QPushButton::clicked, this, &OfficesDelDialog::pageup);
    connect(pushButton_right, &QPushButton::clicked, this, &OfficesDelDialog::pagenext);
    // InitDialog sets the arrow pictures before display runs updatePaging, which shows or hides
    // these same arrows.
    InitDialog();
    // The mapper must exist before display runs, because display connects every office button to
    // it and adds a mapping for each.
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &OfficesDelDialog::buttonClicked);
    display();
}

OfficesDelDialog::~OfficesDelDialog() = default;

void OfficesDelDialog::InitDialog()
{
    pushButton_left->setPicName(QStringLiteral(":/images/leftbutton"));
    pushButton_right->setPicName(QStringLiteral(":/images/rightbutton"));
}

QStackedWidget *OfficesDelDialog::stackedWidget() const
{
    return m_stack;
}

// Sorts the group's buttons by their id. display sets that id to the office's list index, so entry
// k of the result is the button for office k.
QVector<TVXPushButton *> OfficesDelDialog::officeButtons() const
{
    QVector<TVXPushButton *> out;
    for (QAbstractButton *b : m_group->buttons())
        out << static_cast<TVXPushButton *>(b);
    std::sort(out.begin(), out.end(), [this](QAbstractButton *a, QAbstractButton *b) {
        return m_group->id(a) < m_group->id(b);
    });
    return out;
}

void OfficesDelDialog::clearButtons()
{
    // Each old button is unhooked from the group and the mapper. This way a later click from a
    // button waiting for deletion cannot reach buttonClicked with an index from the previous list.
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        m_mapper->removeMappings(b);
        b->disconnect(m_mapper);
    }
    // The click being handled belongs to one of these buttons.
    if (m_stack) {
        // The old stack is hidden at once, so the new stack, created next over the same geometry,
        // is the only one seen while the old one awaits deletion.
        m_stack->hide();
        m_stack->deleteLater();
    }
}

void OfficesDelDialog::display()
{
    clearButtons();
    // The dialog keeps its own copy of the list. A button's index therefore stays tied to the name
    // it showed, even if the shared list changes before the click.
    m_offices = OfficeInterface::Instance()->m_officeList;
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->show();
    m_stack->setGeometry(89, 161, 622, 246);
    const int n = m_offices.size();
    QWidget *page = nullptr;
    for (int i = 0; i < n; ++i) {
        // A new page starts at indices 0, 9, 18 and so on. Each button is parented to the page
        // being filled.
        if (i % kPerPage == 0) {
            page = new QWidget;
            page->setObjectName(QStringLiteral("page1"));
            m_stack->addWidget(page);
            m_stack->setCurrentWidget(page);
        }
        auto *b = new TVXPushButton(page);
        b->setPicName(QStringLiteral(":/images/button"));
        b->setText(SelectOfficeDialog::caption(m_offices.at(i).toString()));
        b->setFont(captionFont(), false);
        b->show();
        b->move(UiStyle::nineGridPlace(i, n));
        // qOverload picks the map() that takes no arguments. The mapper then looks up the sender's
        // mapping, the index i set next, and emits mappedInt(i).
        connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(b, i);
        // The group id is the list index as well, which officeButtons relies on for its order.
        m_group->addButton(b, i);
        m_lastButton = b;
    }
    // A rebuild always shows the first page again. With no offices the stack stays empty.
    m_stack->setCurrentIndex(0);
    updatePaging();
}

void OfficesDelDialog::pageup()
{
    // Steps back only from page 1 or later. updatePaging still runs to refresh the arrows.
    if (m_stack->currentIndex() >= 1)
        m_stack->setCurrentIndex(m_stack->currentIndex() - 1);
    updatePaging();
}

void OfficesDelDialog::pagenext()
{
    // Steps forward only while a later page exists. With three pages (indices 0 to 2) it moves
    // from 1 to 2 but not beyond 2.
    if (m_stack->currentIndex() < m_stack->count() - 1)
        m_stack->setCurrentIndex(m_stack->currentIndex() + 1);
    updatePaging();
}

void OfficesDelDialog::updatePaging()
{
    // The last argument tells updateArrows that every office fits on one page, which holds for
    // nine offices or fewer.
    SettingsPages::updateArrows(pushButton_left, pushButton_right, m_stack,
                                m_offices.size() <= kPerPage);
}

void OfficesDelDialog::buttonClicked(int index)
{
    // An index outside the dialog's copied list is ignored.
    if (index < 0 || index >= m_offices.size())
        return;
    const QString name = m_offices.at(index).toString();
    // With one office left, deletion is refused. A notice answer of 1 also closes the screen.
    if (m_offices.size() <= 1) {
        if (showBox(this, tr("只有一个科室，不能删除"), 1) == 1)
            close();
        return;
    }
    // The type-2 question must return 1 to go on. Any other answer keeps the office.
    if (showBox(this, tr("确定删除'%1'科室").arg(name), 2) != 1)
        return;
    if (!OfficeInterface::Instance()->deleteoffice(name)) {
        qCWarning(lcUi) << "office not removed, office.json not written:" << name;
        showBox(this, tr("删除失败"), 1);
        return;
    }
    // Rebuilds every button from the shared list. Offices after the removed one move down one
    // index, and the view returns to page one.
    display();
}
