#ifndef MYMESSAGEBOX_H
#define MYMESSAGEBOX_H

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;
class TVXPushButton;

// Standard modal message box: one line of text, an optional title and
// "确定" (type 1) or "是"/"否" (type 2).
class myMessageBox : public QDialog
{
    Q_OBJECT

public:
    myMessageBox(const QString &text, int type, const QString &title = QString(),
                 QWidget *parent = nullptr);
    ~myMessageBox() override;

    void setLineEditVisible(bool visible);
    void settext(const QString &text);
    void settitle(const QString &title);

    QLineEdit *inputEdit = nullptr; // child of textLabel; callers read its text

public slots:
    void button1_clicked();
    void button2_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *textLabel = nullptr;
    QLabel *titleLabel = nullptr;
    TVXPushButton *button1 = nullptr;
    TVXPushButton *button2 = nullptr;
};

// Larger three-line box with an input line, a password layout and a
// rich-text prompt pane.
class myMessageBoxtwo : public QDialog
{
    Q_OBJECT

public:
    myMessageBoxtwo(const QString &text, int type, const QString &info1 = QString(),
                    const QString &info2 = QString(), QWidget *parent = nullptr);
    ~myMessageBoxtwo() override;

    void setLineEditVisible(bool visible);
    void settext(const QString &text);
    void settextinfo1(const QString &text);
    void settextinfo2(const QString &text);
    void setpassword();
    void setcolor();
    void setpos();
    // Adds text (plain, newlines kept) as a centred paragraph: black when
    // colour is not 0, red when it is 0.
    void setprompt(const QString &text, int colour);

    QLineEdit *inputEdit = nullptr; // child of textLabel; callers read its text

public slots:
    void button1_clicked();
    void button2_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *textLabel = nullptr;
    QLabel *infoLabel1 = nullptr;
    QLabel *infoLabel2 = nullptr;
    TVXPushButton *button1 = nullptr;
    TVXPushButton *button2 = nullptr;
    QTextBrowser *promptView = nullptr;
    QString promptParagraphs;
};

#endif // MYMESSAGEBOX_H
