#ifndef DATETIMESETDIALOG_H
#define DATETIMESETDIALOG_H

#include "widgets/basestyledialog.h"

#include <QDate>
#include <QTime>

class QCustomCalendarWidget;
class QLabel;
class QLineEdit;
class QTimer;
class TVXPushButton;

// The instrument's date and time, and whether the cloud may set them.
// Mode 0 from the settings menu; mode 1 at start-up when the clock is plainly
// unset: it cannot be left before a date and time were saved in this run.
class DateTimeSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit DateTimeSetDialog(int mode, QWidget *parent = nullptr);
    ~DateTimeSetDialog() override;

    // "yyyy-MM-dd" in Chinese, "dd/MM/yyyy" in every other language.
    static QString dateFormat();
    // The entry as the clock takes it: the date caption in the display format,
    // hour 0-23, minute and second 0-59 as one or two digits. Invalid when
    // anything is off.
    static QDateTime parseEntry(const QString &dateCaption, const QString &hour,
                                const QString &minute, const QString &second);

    bool isLive() const { return m_live; }

    TVXPushButton *pushButton_set = nullptr;
    TVXPushButton *pushButton_Back = nullptr;
    TVXPushButton *pushButton_auto = nullptr;
    TVXPushButton *pushButton_date = nullptr;
    QLineEdit *lineEdit_hour = nullptr;
    QLineEdit *lineEdit_minute = nullptr;
    QLineEdit *lineEdit_second = nullptr;
    QCustomCalendarWidget *calendar = nullptr;

public slots:
    void setdate();
    void Pushclick(const QDate &date);
    void settimestate();
    void Save();
    void Exit();
    void updatetime();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    void load();
    void showNow();
    void showMessage(const QString &text);

    QTimer *m_timer;
    bool m_live = true;
    int m_autoState = 1;
    int m_mode;
};

#endif // DATETIMESETDIALOG_H
