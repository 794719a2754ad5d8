/*
 * Edits the critical low and high limits of each test item in a paged table of ten rows, with a
 * picker for item names and a delegate that restricts limit cells to numbers. Limits are stored in
 * SI and shown converted into the unit system in force, where unit type 1 shows them as stored.
 * Each limit cell carries both its stored text and its shown text, so an untouched cell is saved
 * back exactly as stored. Leaving a page keeps its cells in m_drafts by page number, and a page
 * with a draft is redrawn from it instead of from m_rows. Saving checks every draft, merges the
 * drafts over m_rows by position, refuses duplicate names, writes the whole list and reloads.
 */
#include "criticalvaluedialog.h"

#include "settingspages.h"

#include "data/analyzeresult.h"
#include "data/sqliteinterface.h"
#include "logger.h"
#include "refrange/unitconversion.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QDoubleValidator>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// Table rows per page: page p shows m_rows[10p] to m_rows[10p + 9].
constexpr int kRows = 10;
// The stored text of a limit cell and the text it was shown with.
constexpr int kStoredRole = Qt::UserRole;
// Comparing a cell's text with this role tells storedLimit whether the user changed the cell.
constexpr int kShownRole = Qt::UserRole + 1;

} // namespace

// ---- CommonTableDelegate ----

CommonTableDelegate::CommonTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

// Replaces the whole column-to-validator map; columns left out fall back to the default editor.
void CommonTableDelegate::SetColumnAndValidator(const QMap<int, tag_SAT_VALIDATOR_INFO> &columns)
{
    m_columns = columns;
}

QWidget *CommonTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (!m_columns.contains(index.column()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    const tag_SAT_VALIDATOR_INFO info = m_columns.value(index.column());
    auto *editor = new QLineEdit(parent);
    // Type 1 allows integers, type 2 decimals including scientific notation, and type 3 text
    // matching info.pattern. Any other type gives an editor with no validator. Each validator is
    // parented to its editor.
    switch (info.type) {
    case 1:
        editor->setValidator(new QIntValidator(editor));
        break;
    case 2: {
        auto *v = new QDoubleValidator(editor);
        v->setNotation(QDoubleValidator::ScientificNotation);
        editor->setValidator(v);
        break;
    }
    case 3:
        editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression(info.pattern), editor));
        break;
    default:
        break;
    }
    return editor;
}

// ---- CriticalValueDialog ----

CriticalValueDialog::CriticalValueDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    resize(800, 600);
    // Read first, because the table's first fill converts limits by it.
    m_unitType = DeviceSettingIni::Instance()->getUnittype();
    InsertDefaultUnit();
    InitDialog();
    SetSoltFunction();
    queryCriticalValueInfo();
}

CriticalValueDialog::~CriticalValueDialog() = default;

void CriticalValueDialog::InsertDefaultUnit()
{
    // The default unit of each item, passed to UnitConversion::unit; items missing here pass an
    // empty default.
    static const char *const units[][2] = {
            {"g/L", "TP ALB GLO"},
            {"umol/L", "TBIL DBIL CRE UA HCY IBIL NH3 TBA"},
            {"U/L", "ALT AST GGT ALP CK CK-MB LDH a-HBDH AMY CHE LPS"},
            {"mmol/L", "UREA CO2 Ca2+ P K+ Na+ Cl- Mg2+ TG CHOL HDL-C GLU GSP LDL-C AG K LAC"},
    };
    for (const auto &u : units) {
        for (const QString &item : QString::fromLatin1(u[1]).split(QLatin1Char(' ')))
            m_units.insert(item, QString::fromLatin1(u[0]));
    }
}

void CriticalValueDialog::InitDialog()
{
    // Layout is in tenths of the dialog. At 800 by 600, u = 80 and v = 60, so the table spans 560
    // by 420 from (120, 60) and the arrows sit at x 40 and 720.
    const int u = width() / 10;
    const int v = height() / 10;
    const QFont font = SettingsPages::captionFont();

    m_table = new QTableWidget(kRows, 4, this);
    m_table->setGeometry(int(1.5 * u), v, 7 * u, 7 * v);
    m_table->setFont(font);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalHeaderLabels({tr("项目名称"), tr("低值"), tr("高值"), tr("单位")});
    auto *delegate = new CommonTableDelegate(m_table);
    tag_SAT_VALIDATOR_INFO decimal;
    decimal.type = 2;
    // Only the low and high columns take typed input. Names come from the picker opened on column
    // 0, and unit cells are made read-only.
    delegate->SetColumnAndValidator({{1, decimal}, {2, decimal}});
    m_table->setItemDelegate(delegate);

    m_previous = new TVXPushButton(this);
    m_previous->setObjectName(QStringLiteral("pushButton_previous"));
    m_previous->setPicName(QStringLiteral(":/images/leftbutton"));
    m_previous->move(u / 2, 4 * v);
    m_next = new TVXPushButton(this);
    m_next->setObjectName(QStringLiteral("pushButton_next"));
    m_next->setPicName(QStringLiteral(":/images/rightbutton"));
    m_next->move(9 * u, 4 * v);

    // At width 800 the step is 61, which puts the four bottom buttons at 61, 244, 427 and 610.
    const int step = width() / 13;
    m_back = SettingsPages::bottomButton(this, tr("返    回"), step);
    m_new = SettingsPages::bottomButton(this, tr("新    增"), 4 * step);
    m_delete = SettingsPages::bottomButton(this, tr("删    除"), 7 * step);
    m_save = SettingsPages::bottomButton(this, tr("保    存"), 10 * step);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    m_new->setObjectName(QStringLiteral("pushButton_new"));
    m_delete->setObjectName(QStringLiteral("pushButton_delete"));
    m_save->setObjectName(QStringLiteral("pushButton_save"));
}

void CriticalValueDialog::SetSoltFunction()
{
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(m_new, &TVXPushButton::clicked, this, &CriticalValueDialog::checkDddButton);
    connect(m_delete, &TVXPushButton::clicked, this, &CriticalValueDialog::checkDeleteButton);
    connect(m_save, &TVXPushButton::clicked, this, &CriticalValueDialog::checkSaveButton);
    connect(m_previous, &TVXPushButton::clicked, this, &CriticalValueDialog::checkPreviousPage);
    connect(m_next, &TVXPushButton::clicked, this, &CriticalValueDialog::checkNextPage);
    connect(m_table, &QTableWidget::cellClicked, this, &CriticalValueDialog::cellClickedSlot);
}

int CriticalValueDialog::getTotalPage() const
{
    // Rounds up: 21 rows give 3 pages and 0 rows give 0.
    return (m_rows.size() + kRows - 1) / kRows;
}

QString CriticalValueDialog::unitOf(const QString &name) const
{
    return UnitConversion::unit(name, m_unitType, m_units.value(name));
}

void CriticalValueDialog::setUnitCell(int row, const QString &name)
{
    auto *unit = new QTableWidgetItem(unitOf(name));
    unit->setFlags(unit->flags() & ~Qt::ItemIsEditable);
    m_table->setItem(row, 3, unit);
}

void CriticalValueDialog::queryCriticalValueInfo()
{
    if (!SqliteInterface::Instance()->getAllCriticalValue(m_rows))
        qCWarning(lcUi) << "critical values could not be read";
    const int pages = getTotalPage();
    // When rows shrink, for instance after a delete, the page is pulled back to the last one; with
    // no rows it is left as is.
    if (pages > 0 && m_page >= pages)
        m_page = pages - 1;
    UpdatetTableItemByPageIndex(m_page);
}

void CriticalValueDialog::UpdatetTableItemByPageIndex(int page)
{
    m_table->clearContents();
    // A kept page is redrawn from its draft of 30 cells in row-major order at row * 3 + column, so
    // typed text survives paging. Unit cells are rebuilt from the name.
    if (m_drafts.contains(page)) {
        const DraftPage &draft = m_drafts.value(page);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < 3; ++column) {
                const DraftCell &d = draft.at(row * 3 + column);
                if (!d.present)
                    continue;
                auto *cell = new QTableWidgetItem(d.text);
                cell->setData(kStoredRole, d.stored);
                cell->setData(kShownRole, d.shown);
                m_table->setItem(row, column, cell);
            }
            if (draft.at(row * 3).present)
                setUnitCell(row, draft.at(row * 3).text);
        }
        updatePaging();
        return;
    }
    // The last page may be partial: with 23 rows, page 2 fills table rows 0 to 2 from m_rows[20]
    // to m_rows[22].
    const int end = qMin(kRows * page + kRows, m_rows.size());
    for (int j = kRows * page; j < end; ++j) {
        const CriticalValueInfo &c = m_rows.at(j);
        const int row = j - kRows * page;
        m_table->setItem(row, 0, new QTableWidgetItem(c.testName));
        const QString limits[] = {c.leftValue, c.rightValue};
        for (int side = 0; side < 2; ++side) {
            const QString &stored = limits[side];
            // A limit that does not parse, an item UnitConversion cannot convert, or unit type 1
            // leaves the stored text shown as is.
            double value = 0;
            // Stored in SI; shown in the unit system in force.
            const QString shown = SettingsPages::readNumber(stored, &value)
                            && UnitConversion::convertible(c.testName) && m_unitType != 1
                    ? SettingsPages::numberText(
                            UnitConversion::fromSi(c.testName, value, m_unitType))
                    : stored;
            auto *cell = new QTableWidgetItem(shown);
            cell->setData(kStoredRole, stored);
            cell->setData(kShownRole, shown);
            m_table->setItem(row, 1 + side, cell);
        }
        setUnitCell(row, c.testName);
    }
    updatePaging();
}

void CriticalValueDialog::updatePaging()
{
    const int pages = getTotalPage();
    SettingsPages::updateArrows(m_previous, m_next, m_page, pages, pages <= 1 && m_page == 0);
}

CriticalValueDialog::DraftPage CriticalValueDialog::draftOfTable()
{
    m_table->setCurrentCell(0, 0); // commits an edit in progress
    // Always holds 30 cells; an empty table position is kept with present left false.
    DraftPage draft;
    draft.reserve(kRows * 3);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            DraftCell d;
            if (const QTableWidgetItem *cell = m_table->item(row, column)) {
                d.present = true;
                d.text = cell->text();
                d.stored = cell->data(kStoredRole);
                d.shown = cell->data(kShownRole);
            }
            draft.append(std::move(d));
        }
    }
    return draft;
}

void CriticalValueDialog::keepPage()
{
    // Replaces any earlier draft of the same page.
    m_drafts.insert(m_page, draftOfTable());
}

void CriticalValueDialog::checkPreviousPage()
{
    if (m_page < 1)
        return;
    keepPage();
    UpdatetTableItemByPageIndex(--m_page);
}

void CriticalValueDialog::checkNextPage()
{
    // With no rows, getTotalPage() - 1 is -1, so the arrow does nothing.
    if (m_page >= getTotalPage() - 1)
        return;
    keepPage();
    UpdatetTableItemByPageIndex(++m_page);
}

// Opens the page where the next stored row would go and selects that row. With 23 rows it shows
// page 2 and selects row 3. With 20 rows page 2 has no stored rows, and this call selects no cell.
void CriticalValueDialog::checkDddButton()
{
    keepPage();
    const int n = m_rows.size();
    m_page = n / kRows;
    UpdatetTableItemByPageIndex(m_page);
    if (n % kRows != 0)
        m_table->setCurrentCell(n % kRows, 0);
}

void CriticalValueDialog::cellClickedSlot(int row, int column)
{
    // Only the name column opens the picker.
    if (column != 0)
        return;
    QVector<QString> used;
    // Stored names are no longer offered. Names typed into unsaved drafts are still offered, and
    // the duplicate check at save catches them.
    for (const CriticalValueInfo &c : qAsConst(m_rows))
        used << c.testName;
    auto *picker = new SelectProjectDialog(used, this);
    // The picker runs modally and is read after it closes. An empty name means nothing was chosen,
    // and the row stays unchanged.
    picker->exec();
    const QString name = picker->getProjectName();
    picker->deleteLater();
    if (name.isEmpty()) {
        qCDebug(lcUi) << "strProject.isEmpty()";
        return;
    }
    if (QTableWidgetItem *item = m_table->item(row, 0))
        item->setText(name);
    else
        m_table->setItem(row, 0, new QTableWidgetItem(name));
    setUnitCell(row, name);
    // The limits stay as they are shown, now meant in the new item's unit:
    // the old item's stored value no longer stands behind them.
    for (int column = 1; column <= 2; ++column) {
        if (QTableWidgetItem *limit = m_table->item(row, column)) {
            limit->setData(kStoredRole, QVariant());
            limit->setData(kShownRole, QVariant());
        }
    }
}

void CriticalValueDialog::message(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}

// Turns one limit cell into the text to store. An unchanged cell, whose text still equals the text
// it was shown with, returns its stored text as is, and an empty cell returns empty. A number is
// converted to SI unless the unit type is 1 or the item cannot be converted, and anything else
// returns false. A limit under a name changed by the picker has its roles cleared, so it takes the
// conversion path.
bool CriticalValueDialog::storedLimit(const DraftCell &cell, const QString &name, QString *out)
{
    const QString text = cell.text.trimmed();
    if (cell.present && cell.shown.isValid() && cell.text == cell.shown.toString()) {
        *out = cell.stored.toString();
        return true;
    }
    if (text.isEmpty()) {
        out->clear();
        return true;
    }
    double value = 0;
    if (!SettingsPages::readNumber(text, &value))
        return false;
    *out = m_unitType == 1 || !UnitConversion::convertible(name)
            ? text
            : UnitConversion::siText(name, value, m_unitType);
    return true;
}

// Checks one page's draft and appends its rows to *rows. Fully blank rows are skipped, and a row
// with a limit but no name is refused. Limits must be numbers or empty, and low above high is
// refused only when both are numbers. Non-blank rows are packed in order, so they take positions
// from the page start whatever screen row they were on.
bool CriticalValueDialog::rowsOfPage(int page, const DraftPage &draft,
                                     QVector<CriticalValueInfo> *rows)
{
    // A refusal is told over the page it is about.
    const auto refuse = [&](const QString &text) {
        // Before a refusal about another page is shown, the current page is kept as a draft and
        // the table switches to the page at fault.
        if (page != m_page) {
            keepPage();
            m_page = page;
            UpdatetTableItemByPageIndex(m_page);
        }
        message(text);
        return false;
    };
    for (int row = 0; row < kRows; ++row) {
        const auto text = [&](int column) { return draft.at(row * 3 + column).text; };
        const QString name = text(0);
        if (name.isEmpty()) {
            if (text(1).isEmpty() && text(2).isEmpty())
                continue;
            return refuse(tr("项目名称不能为空，请确认后重试！第%1行").arg(row + 1));
        }
        CriticalValueInfo c;
        c.testName = name;
        if (!storedLimit(draft.at(row * 3 + 1), name, &c.leftValue)
            || !storedLimit(draft.at(row * 3 + 2), name, &c.rightValue))
            return refuse(SettingsPages::notANumberText(name));
        double low = 0, high = 0;
        if (SettingsPages::readNumber(c.leftValue, &low)
            && SettingsPages::readNumber(c.rightValue, &high) && low > high)
            return refuse(SettingsPages::lowAboveHighText(name));
        *rows << c;
    }
    return true;
}

void CriticalValueDialog::checkSaveButton()
{
    keepPage();
    // Every kept page overwrites its own stored rows; what it holds beyond
    // them is appended.
    QVector<CriticalValueInfo> merged = m_rows;
    // Iterates a copy, because a refusal calls keepPage, which inserts into m_drafts.
    const QMap<int, DraftPage> drafts = m_drafts;
    for (auto it = drafts.cbegin(); it != drafts.cend(); ++it) {
        QVector<CriticalValueInfo> page;
        if (!rowsOfPage(it.key(), it.value(), &page))
            return;
        // Page p overwrites stored positions from 10p up to the end of its stored rows and appends
        // the rest. With 23 stored rows and 5 rows on page 2, positions 20 to 22 are replaced and
        // 2 rows are appended.
        int at = kRows * it.key();
        const int end = qMin(at + kRows, m_rows.size());
        for (const CriticalValueInfo &c : qAsConst(page)) {
            if (at < end)
                merged[at++] = c;
            else
                merged << c;
        }
    }
    // The table keeps one row per item: a second one would be lost unseen.
    for (int i = 0; i < merged.size(); ++i) {
        // Compares every pair and stops at the first match, reporting the 1-based page and row of
        // both in the merged list; position 12 is page 2, row 3.
        for (int j = i + 1; j < merged.size(); ++j) {
            if (merged.at(i).testName != merged.at(j).testName)
                continue;
            message(tr("项目重复：%1（第%2页第%3行，第%4页第%5行）")
                            .arg(merged.at(i).testName)
                            .arg(i / kRows + 1)
                            .arg(i % kRows + 1)
                            .arg(j / kRows + 1)
                            .arg(j % kRows + 1));
            return;
        }
    }
    // On a failed write the drafts stay, so the typed values remain on screen.
    if (!write(merged))
        return;
    m_drafts.clear();
    queryCriticalValueInfo();
}

bool CriticalValueDialog::write(const QVector<CriticalValueInfo> &rows)
{
    if (SqliteInterface::Instance()->updateCriticalValue(rows))
        return true;
    // The screen keeps what was typed, so that nothing is lost unseen.
    message(tr("保存失败"));
    return false;
}

void CriticalValueDialog::checkDeleteButton()
{
    myMessageBox ask(tr("确认删除当前行"), 2, QString(), this);
    if (ask.exec() != QDialog::Accepted)
        return;
    // The name under the current row decides what goes, and every stored row with that name is
    // removed.
    const QTableWidgetItem *item
            = m_table->currentRow() >= 0 ? m_table->item(m_table->currentRow(), 0) : nullptr;
    const QString name = item ? item->text() : QString();
    QVector<CriticalValueInfo> kept;
    for (const CriticalValueInfo &c : qAsConst(m_rows)) {
        if (c.testName != name)
            kept << c;
    }
    // A failed write is reported by write. Either way the drafts of every page are dropped and the
    // table reloads, so unsaved edits are lost.
    write(kept);
    m_drafts.clear();
    queryCriticalValueInfo();
}

// ---- SelectProjectDialog ----

SelectProjectDialog::SelectProjectDialog(const QVector<QString> &usedNames, QWidget *parent)
    : BaseStyleDialog(parent)
{
    resize(800, 600);
    // Offers the keys of the names map, in key order, minus the names passed in.
    QMap<QString, QString> names;
    AnalyzeResult::setchinesename(names);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!usedNames.contains(it.key()))
            m_names << it.key();
    }

    const QFont font = SettingsPages::captionFont();
    m_back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    m_previous = new TVXPushButton(this);
    m_previous->setObjectName(QStringLiteral("pushButton_previous"));
    m_previous->setPicName(QStringLiteral(":/images/leftbutton"));
    m_previous->move(width() / 20, 4 * height() / 10);
    m_next = new TVXPushButton(this);
    m_next->setObjectName(QStringLiteral("pushButton_next"));
    m_next->setPicName(QStringLiteral(":/images/rightbutton"));
    m_next->move(9 * width() / 10, 4 * height() / 10);
    // Nine choice buttons in a 3 by 3 grid, at x 110, 330 and 550 and y 161, 251 and 341.
    for (int i = 0; i < 9; ++i) {
        auto *button = new TVXPushButton(this);
        button->setPicName(QStringLiteral(":/images/bubutton"));
        button->setFont(font, false);
        button->move(110 + 220 * (i % 3), 161 + 90 * (i / 3));
        connect(button, &TVXPushButton::clicked, this, &SelectProjectDialog::slots_checkButton);
        m_buttons << button;
    }
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(m_previous, &TVXPushButton::clicked, this, &SelectProjectDialog::checkPreviousPage);
    connect(m_next, &TVXPushButton::clicked, this, &SelectProjectDialog::checkNextPage);
    UpdateButtonByPageIndex(0);
}

SelectProjectDialog::~SelectProjectDialog() = default;

int SelectProjectDialog::getTotalPage() const
{
    // Rounds up by nine: 10 names give 2 pages.
    return (m_names.size() + 8) / 9;
}

void SelectProjectDialog::HideAllButton()
{
    for (TVXPushButton *b : qAsConst(m_buttons))
        b->hide();
}

void SelectProjectDialog::UpdateButtonByPageIndex(int page)
{
    HideAllButton();
    // Fills at most nine buttons starting from index 9 * page; buttons past the last name stay
    // hidden.
    for (int i = 0; i < 9 && 9 * page + i < m_names.size(); ++i) {
        m_buttons[i]->setText(m_names.at(9 * page + i));
        m_buttons[i]->show();
    }
    const int pages = getTotalPage();
    SettingsPages::updateArrows(m_previous, m_next, m_page, pages, pages <= 1);
}

void SelectProjectDialog::checkPreviousPage()
{
    if (m_page >= 1)
        UpdateButtonByPageIndex(--m_page);
}

void SelectProjectDialog::checkNextPage()
{
    if (m_page < getTotalPage() - 1)
        UpdateButtonByPageIndex(++m_page);
}

void SelectProjectDialog::slots_checkButton()
{
    // The clicked button's caption becomes the choice; the back button closes without setting it.
    if (auto *button = qobject_cast<TVXPushButton *>(sender()))
        m_chosen = button->text();
    close();
}
