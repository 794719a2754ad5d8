#ifndef MYMESSAGEBOX_H
#define MYMESSAGEBOX_H

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;
class TVXPushButton;

// What both message boxes share: frame, main text with its input line, the
// one or two buttons and their results.
class MessageBoxFrame : public QDialog
{
    Q_OBJECT

public:
    void setLineEditVisible(bool visible);
    void settext(const QString &text);

    QLineEdit *inputEdit = nullptr; // child of textLabel; callers read its text

public slots:
    void button1_clicked();
    void button2_clicked();

protected:
    MessageBoxFrame(const QRect &geometry, const QString &name, const QString &picture,
                    QWidget *parent);
    // Type 1: one confirm button at `one`; type 2: yes at `yes`, no at `no`; else none.
    void addButtons(int type, const QStringList &captions, const QPoint &one, const QPoint &yes,
                    const QPoint &no);
    QLabel *addLabel(const QRect &geometry, const QFont &font, const QString &text);
    void resizeEvent(QResizeEvent *event) override;

    QLabel *textLabel = nullptr;
    TVXPushButton *button1 = nullptr;
    TVXPushButton *button2 = nullptr;
};

// Standard modal message box: one line of text, an optional title and
// "确定" (type 1) or "是"/"否" (type 2).
class myMessageBox : public MessageBoxFrame
{
    Q_OBJECT

public:
    myMessageBox(const QString &text, int type, const QString &title = QString(),
                 QWidget *parent = nullptr);
    ~myMessageBox() override;

    void settitle(const QString &title);

private:
    QLabel *titleLabel = nullptr;
};

// Larger three-line box with an input line, a password layout and a
// rich-text prompt pane.
class myMessageBoxtwo : public MessageBoxFrame
{
    Q_OBJECT

public:
    myMessageBoxtwo(const QString &text, int type, const QString &info1 = QString(),
                    const QString &info2 = QString(), QWidget *parent = nullptr);
    ~myMessageBoxtwo() override;

    void settextinfo1(const QString &text);
    void settextinfo2(const QString &text);
    void setpassword();
    void setcolor();
    void setpos();
    // Adds text (plain, newlines kept) as a centred paragraph: black when
    // colour is not 0, red when it is 0.
    void setprompt(const QString &text, int colour);

private:
    QLabel *infoLabel1 = nullptr;
    QLabel *infoLabel2 = nullptr;
    QTextBrowser *promptView = nullptr;
    QString promptParagraphs;
};

#endif // MYMESSAGEBOX_H
