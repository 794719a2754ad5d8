#ifndef OFFICESDIALOGS_H
#define OFFICESDIALOGS_H

#include "widgets/basestyledialog.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVector>

class QButtonGroup;
class QLineEdit;
class QSignalMapper;
class QStackedWidget;
class TVXPushButton;

// Adds one office to the front of the office list.
class OfficesAddDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit OfficesAddDialog(QWidget *parent = nullptr);
    ~OfficesAddDialog() override;

    // Already listed: the same text in Chinese, the same text in any case in
    // the other languages.
    static bool isListed(const QString &name);

    QLineEdit *lineEdit = nullptr;
    TVXPushButton *pushButton_Save = nullptr;
    TVXPushButton *pushButton_Back = nullptr;

signals:
    void linetext(QString text);

public slots:
    void save();
    void setCommitString(const QString &text);
    void sendtext();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
};

// The office menu: add an office or remove one.
class OfficesSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit OfficesSetDialog(QWidget *parent = nullptr);
    ~OfficesSetDialog() override;

    TVXPushButton *pushButton_addoffices = nullptr;
    TVXPushButton *pushButton_deloffices = nullptr;
    TVXPushButton *pushButton_Back = nullptr;

private slots:
    void addoffices();
    void deloffices();

private:
    void InitDialog();
};

// Every office as a button, nine a page; a touched office is removed after a
// question. The last office stays.
class OfficesDelDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit OfficesDelDialog(QWidget *parent = nullptr);
    ~OfficesDelDialog() override;

    TVXPushButton *pushButton_Back = nullptr;
    TVXPushButton *pushButton_left = nullptr;
    TVXPushButton *pushButton_right = nullptr;
    QStackedWidget *stackedWidget() const;
    QVector<TVXPushButton *> officeButtons() const;

public slots:
    void buttonClicked(int index);

private slots:
    void pageup();
    void pagenext();

private:
    void InitDialog();
    void display();
    void updatePaging();
    void clearButtons();

    QButtonGroup *m_group;
    // Released with deleteLater: a rebuild runs inside the click of one of its buttons.
    QPointer<QStackedWidget> m_stack;
    QList<QVariant> m_offices;
    QSignalMapper *m_mapper = nullptr;
    TVXPushButton *m_lastButton = nullptr;
};

#endif // OFFICESDIALOGS_H
