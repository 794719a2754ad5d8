#ifndef QUERYDIALOG_H
#define QUERYDIALOG_H

#include "data/dbcondition.h"
#include "widgets/basestyledialog.h"

#include <functional>

class QCustomCalendarWidget;
class QLabel;
class QLineEdit;
class TavrinIM;
class TVXPushButton;

// The form that says which stored checks to list: mode 1 patient results,
// mode 2 failed checks (dates only). On Query it hands the result list a
// bound condition, never SQL text.
class queryDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    queryDialog(int mode, QWidget *parent = nullptr);
    ~queryDialog() override;

    // Builds the condition from the fields; always succeeds.
    bool set();
    const DbCondition &condition() const { return m_condition; }
    int mode() const { return m_mode; }

    // Runs the result list for a condition; tests put a stand-in here.
    using ListRunner = std::function<void(const DbCondition &, int mode, QWidget *parent)>;
    void setListRunner(ListRunner run) { m_runList = std::move(run); }

    template<typename T>
    T *field(const char *name) const
    {
        return findChild<T *>(QLatin1String(name));
    }

    // The date text of the interface language.
    static QString dateFormat();

signals:
    void deletedialog();
    void linetext(QString text);

public slots:
    void query();
    void back();
    void datestart();
    void dateend();
    void Pushclick(QDate date);
    void selectsex();
    void selectoffices();
    void selectpatienttype();
    void setsex(QString text);
    void setsexword(QString word);
    void setoffices(QString text);
    void setpatienttype(QString text);
    void setCommitString(QString text);
    void sendtext();
    void panelshow();
    void panelhide();

private:
    static QString twoLineCaption(const QString &text);

    int m_mode;
    DbCondition m_condition;
    QString m_office;
    QString m_typeText;
    QString m_sexWord; // "" all, else the stored word of the button pressed
    int m_target = 0; // 0 start date, 1 end date
    QCustomCalendarWidget *m_calendar = nullptr;
    TavrinIM *m_im = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_age = nullptr;
    TVXPushButton *m_sex = nullptr;
    TVXPushButton *m_start = nullptr;
    TVXPushButton *m_end = nullptr;
    TVXPushButton *m_offices = nullptr;
    TVXPushButton *m_patientType = nullptr;
    TVXPushButton *m_query = nullptr;
    TVXPushButton *m_back = nullptr;
    ListRunner m_runList;
};

#endif // QUERYDIALOG_H
