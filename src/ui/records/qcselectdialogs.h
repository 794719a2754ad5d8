#ifndef QCSELECTDIALOGS_H
#define QCSELECTDIALOGS_H

#include "data/dbcondition.h"
#include "widgets/basestyledialog.h"

#include <QStringList>

#include <functional>

class QButtonGroup;
class QCustomCalendarWidget;
class QSignalMapper;
class QStackedWidget;
class TVXPushButton;
class UploadLinks;

// The QC review: a date range, then the check types stored in it, then the
// lots of one type; each step narrows one bound condition on
// QualityControlResult and opens the next screen.
class QCDateTimeSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit QCDateTimeSelectDialog(QWidget *parent = nullptr);

    // The condition of the shown range (and of the user, for an ordinary user).
    DbCondition condition() const;
    TVXPushButton *button(const char *name) const;

    // Opens the check-type screen; tests put a stand-in here.
    using Next = std::function<void(const DbCondition &, const QStringList &types)>;
    void setNext(Next next) { m_next = std::move(next); }

public slots:
    void datestart();
    void dateend();
    void Pushclick(QDate date);
    void query();

private:
    QCustomCalendarWidget *m_calendar;
    int m_target = 0;
    TVXPushButton *m_start;
    TVXPushButton *m_end;
    Next m_next;
};

// Pages of QC types or lots: buttons in a stacked widget, arrows that follow
// the page, a title or an empty message painted on the screen.
class QCPagedDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    QStackedWidget *pages() const { return m_stack; }
    TVXPushButton *button(const char *name) const;

public slots:
    void pageup();
    void pagedown();

protected:
    QCPagedDialog(const QString &objectName, const QRect &stackGeometry, int arrowY,
                  QWidget *parent);
    // The arrows show when count items need more than one page of perPage.
    void setPaging(int count, int perPage);
    void paintTitle(const QString &title, const QString &empty, int count);

    QStackedWidget *m_stack;
    TVXPushButton *m_left;
    TVXPushButton *m_right;
    QButtonGroup *m_group;
    QSignalMapper *m_mapper;

private:
    void updatePaging();

    int m_count = 0;
    int m_perPage = 1;
};

class QCChkTypeSelectDialog : public QCPagedDialog
{
    Q_OBJECT

public:
    static constexpr int kPerPage = 5;

    QCChkTypeSelectDialog(const DbCondition &condition, const QStringList &types,
                          QWidget *parent = nullptr, UploadLinks *links = nullptr);

    QString projectnameChange(const QString &type) const;

    using MessageBox = std::function<int(const QString &text, int type)>;
    void setMessageBox(MessageBox box) { m_box = std::move(box); }
    using Next = std::function<void(const DbCondition &, const QStringList &lots)>;
    void setNext(Next next) { m_next = std::move(next); }

public slots:
    void ButtonClicked(int index);
    void upload();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DbCondition m_condition;
    QStringList m_types;
    UploadLinks *m_links;
    MessageBox m_box;
    Next m_next;
};

class QCSelectLotDialog : public QCPagedDialog
{
    Q_OBJECT

public:
    static constexpr int kPerPage = 9;

    QCSelectLotDialog(const DbCondition &condition, const QStringList &lots,
                      QWidget *parent = nullptr);

    using Next = std::function<void(const DbCondition &, const QString &lot)>;
    void setNext(Next next) { m_next = std::move(next); }

public slots:
    void buttonClickResponse(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createButtons();

    DbCondition m_condition;
    QStringList m_lots;
    Next m_next;
};

#endif // QCSELECTDIALOGS_H
