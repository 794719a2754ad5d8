/*
 * Lists the panel project files of the project folder as a grid of name labels, 24 to a page of a
 * stacked widget, and turns a tap on a cell into the chosen file's path. The constructor builds
 * the frame and paging buttons, then createButtons reads the folder through getProjects and lays
 * out the pages. pageup and pagenext move between pages. mousePressEvent maps a tap to an index
 * for editProject, which writes the caller's referenced text and accepts.
 */
#include "projectselectdialog.h"

#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

namespace {
constexpr int kColumns = 4;
constexpr int kRows = 6;
constexpr int kPerPage = kColumns * kRows;
} // namespace

ProjectSelectDialog::ProjectSelectDialog(QString &path, QWidget *parent)
    : QDialog(parent)
    , m_path(path)
{
    setObjectName(QStringLiteral("ProjectSelectDialog"));
    setWindowTitle(tr("Dialog"));
    setGeometry(0, 0, 800, 550);
    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(
            QStringLiteral("QDialog#ProjectSelectDialog{background-color: rgb(64, 128, 128);}"));

    // The 800x431 area gives cells of 200x71 pixels, since 431 / 6 rounds down to 71. The layout
    // and the tap hit test both compute the cells from this size.
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 800, 431);
    const QFont font = UiStyle::font(16);
    auto button = [&](const char *name, const QPoint &at, const QString &caption) {
        auto *b = new TVXPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setPicName(QStringLiteral(":/images/bubutton"));
        b->move(at);
        b->setText(caption);
        b->setFont(font, false);
        return b;
    };
    pushButton_Back = button("pushButton_Back", {92, 450}, tr("返    回"));
    pushButton_pageup = button("pushButton_pageup", {422, 450}, tr("上一页"));
    pushButton_pagenext = button("pushButton_pagenext", {580, 450}, tr("下一页"));
    // Back rejects and leaves the caller's path untouched.
    connect(pushButton_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(pushButton_pagenext, &QPushButton::clicked, this, &ProjectSelectDialog::pagenext);
    connect(pushButton_pageup, &QPushButton::clicked, this, &ProjectSelectDialog::pageup);
    createButtons();
}

ProjectSelectDialog::~ProjectSelectDialog() = default;

void ProjectSelectDialog::getProjects()
{
    m_projects.clear();
    QDir dir(folder());
    if (!dir.exists())
        return;
    // The list is sorted by name with folders first. The list index becomes the global cell index,
    // so this order sets each name's page and place.
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // Only entries whose whole suffix is exactly pob count: "a.b.pob" has complete suffix
        // "b.pob" and is skipped, so the base name kept is everything before ".pob". Folders with
        // that suffix also match.
        if (entry.completeSuffix() == QLatin1String("pob"))
            m_projects << entry.baseName();
    }
}

void ProjectSelectDialog::createButtons()
{
    getProjects();
    const int cellW = stackedWidget->width() / kColumns;
    const int cellH = stackedWidget->height() / kRows;
    QWidget *page = nullptr;
    QFont font = UiStyle::font(12);
    font.setWeight(QFont::Bold);
    for (int i = 0; i < m_projects.size(); ++i) {
        // A new page starts every 24 names. For example, name 29 lands on page 1 at p = 5, which
        // is column 1, row 1, so its label sits at (200, 71).
        if (i % kPerPage == 0) {
            page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            stackedWidget->addWidget(page);
        }
        const int p = i % kPerPage;
        auto *label = new QLabel(m_projects.at(i), page);
        label->setGeometry(cellW * (p % kColumns), cellH * (p / kColumns), cellW, cellH);
        label->setStyleSheet(QStringLiteral("border-image: url(:/images/button.png);"));
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        m_labels << label;
    }
    if (m_projects.isEmpty()) {
        // Say so rather than show an empty page.
        page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        stackedWidget->addWidget(page);
        auto *none = new QLabel(tr("没有工程文件"), page);
        none->setObjectName(QStringLiteral("label_none"));
        none->setGeometry(0, 0, stackedWidget->width(), stackedWidget->height());
        none->setAlignment(Qt::AlignCenter);
        none->setFont(UiStyle::font(16));
        none->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    }
    stackedWidget->setCurrentIndex(0);
}

void ProjectSelectDialog::pageup()
{
    if (stackedWidget->currentIndex() > 0)
        stackedWidget->setCurrentIndex(stackedWidget->currentIndex() - 1);
}

void ProjectSelectDialog::pagenext()
{
    if (stackedWidget->currentIndex() < stackedWidget->count() - 1)
        stackedWidget->setCurrentIndex(stackedWidget->currentIndex() + 1);
}

void ProjectSelectDialog::mousePressEvent(QMouseEvent *event)
{
    const QRect area = stackedWidget->geometry();
    const QPoint at = event->pos();
    // Taps outside the grid, including taps on the paging buttons below it, are ignored here.
    if (at.x() <= area.left() || at.y() <= area.top() || at.x() > area.right()
        || at.y() > area.bottom())
        return;
    const int cellW = area.width() / kColumns;
    const int cellH = area.height() / kRows;
    const int row = (at.y() - area.top()) / cellH;
    // Six rows of 71 leave a strip of 5 pixels below the last row; a tap there
    // would otherwise land on the first name of the next page.
    if (row >= kRows)
        return;
    // Example: on page 1, a tap at (450, 100) gives row 1, column 2 and cell 6, so project 30 is
    // edited. editProject drops a cell past the end of the last page.
    const int cell = row * kColumns + (at.x() - area.left()) / cellW;
    if (cell < m_projects.size())
        editProject(cell + kPerPage * stackedWidget->currentIndex());
}

void ProjectSelectDialog::editProject(int index)
{
    if (index < 0 || index >= m_projects.size())
        return;
    // The path is rebuilt from the folder, the base name and the .pob suffix, and written straight
    // into the caller's string that the constructor bound.
    m_path = folder() + QLatin1Char('/') + m_projects.at(index) + QStringLiteral(".pob");
    accept();
}
