#ifndef QUERYPICKERS_H
#define QUERYPICKERS_H

#include "widgets/basestyledialog.h"

#include <QList>
#include <QVariant>

class QButtonGroup;
class QSignalMapper;
class QStackedWidget;
class TVXPushButton;

// Full-screen choosers of the result query form. Each press sends the choice
// and closes the picker; there is no cancel.
class SexSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SexSelectDialog(QWidget *parent = nullptr);

    TVXPushButton *button(const char *name) const;

signals:
    void sendsex(QString text);
    // The stored word of the choice: "" for all, "male", "female" or "other".
    // The query takes this, not the caption, so every language finds its records.
    void sendsexword(QString word);

public slots:
    void buttonClickResponse(QString text);

private:
    QSignalMapper *m_mapper;
};

class PatientTypeSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit PatientTypeSelectDialog(QWidget *parent = nullptr);

    TVXPushButton *button(const char *name) const;

signals:
    void sendpatienttype(QString text);

public slots:
    void buttonClickResponse(QString text);

private:
    QSignalMapper *m_mapper;
};

// The offices of the office store and the all choice, nine to a page, the
// all choice first and the offices from the list's last to its first.
class OfficesSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit OfficesSelectDialog(QWidget *parent = nullptr);
    ~OfficesSelectDialog() override;

    QStackedWidget *pages() const { return m_stack; }
    TVXPushButton *button(const char *name) const;
    // Outside the Chinese interface a name of two or three words shows on two lines.
    static QString caption(const QString &text);

signals:
    void sendoffices(QString text);

public slots:
    void buttonClickResponse(int id);
    void pageup();
    void pagenext();

private:
    void createButtons();
    void updatePaging();

    QList<QVariant> m_offices;
    QStackedWidget *m_stack;
    TVXPushButton *m_left;
    TVXPushButton *m_right;
    QButtonGroup *m_group;
    QSignalMapper *m_mapper;
};

#endif // QUERYPICKERS_H
