#ifndef NUMBERKEYBOARDWIDGET_H
#define NUMBERKEYBOARDWIDGET_H

#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class NumberKeyBoard;
}

// Numeric keypad bound to one line edit: keeps its own copy of the number and
// rewrites the whole line edit after each key, up to a maximum length.
class NumberKeyBoardWidget : public QWidget
{
    Q_OBJECT

public:
    NumberKeyBoardWidget(QLineEdit &edit, int maxLength, QWidget *parent = nullptr);
    ~NumberKeyBoardWidget() override;

    void clear() { inputNum_clear(); }
    void setText(const QString &text);
    const QString &getText() const { return m_text; }
    int getTextSize() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    // The widgets, declared in numberkeyboardwidget_p.h, for the tests.
    const Ui::NumberKeyBoard &form() const;

public slots:
    void inputNum_clear();

private slots:
    void inputNum_1() { append(QStringLiteral("1")); }
    void inputNum_2() { append(QStringLiteral("2")); }
    void inputNum_3() { append(QStringLiteral("3")); }
    void inputNum_4() { append(QStringLiteral("4")); }
    void inputNum_5() { append(QStringLiteral("5")); }
    void inputNum_6() { append(QStringLiteral("6")); }
    void inputNum_7() { append(QStringLiteral("7")); }
    void inputNum_8() { append(QStringLiteral("8")); }
    void inputNum_9() { append(QStringLiteral("9")); }
    void inputNum_0() { append(QStringLiteral("0")); }
    void inputNum_backspace();
    void inputNum_dot();
    void info_outRange();
    void inputNum_minus() { append(QStringLiteral("-")); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool atMaximum();
    void append(const QString &key);
    void showText();

    std::unique_ptr<Ui::NumberKeyBoard> ui;
    QLineEdit *m_edit;
    QString m_text;
    int m_maxLength;
};

#endif // NUMBERKEYBOARDWIDGET_H
