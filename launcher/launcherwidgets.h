#ifndef LAUNCHER_LAUNCHERWIDGETS_H
#define LAUNCHER_LAUNCHERWIDGETS_H

#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace Launcher {

// The launcher's picture button: normal and "_pressed" pictures with the
// caption painted into them; no key beep (the launcher has no sound).
class TVXPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TVXPushButton(QWidget *parent = nullptr);

    void setPicName(const QString &name);
    QString getPicName() const { return m_picName; }
    void setText(const QString &text);
    QString text() const { return m_caption; }
    void setFont(const QFont &font);
    QFont font() const { return m_captionFont; }
    void setDelay(int ms) { m_delayMs = ms; }

    bool longPressEnabled = false;
    static constexpr int kLongPressMs = 1000;

    // The caption colour on a picture, normal or pressed.
    static QColor captionColour(const QString &picName, bool pressed);
    // What paintEvent draws: the picture with its caption.
    QImage face() const;

signals:
    void longpressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PictureButtonPress m_press;
    QString m_picName;
    QString m_caption;
    QFont m_captionFont;
    int m_delayMs = 0;
};

// Full-screen message box: kind 1 one key "是" top right, kind 2 "是" top
// right and "否" top left; exec() gives 1 for "是" and 0 for "否".
class myMessageBox : public QDialog
{
    Q_OBJECT

public:
    myMessageBox(const QString &text, int kind, const QString &title = QString(),
                 QWidget *parent = nullptr);

    void setLineEditVisible(bool visible);
    void settext(const QString &text);
    void settitle(const QString &title);

    QLabel *textLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLineEdit *lineEdit = nullptr;
    TVXPushButton *button1 = nullptr;
    TVXPushButton *button2 = nullptr;

public slots:
    void button1_clicked();
    void button2_clicked();
};

// Full-screen busy overlay with one line of text; deletes itself on close.
class PleaseWaitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PleaseWaitWidget(const QString &text, QWidget *parent = nullptr);

    // New text, painted before the call returns.
    void Setshow(const QString &text);
    QString shownText() const { return m_text + QStringLiteral("..."); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The blank cursor of the touch screen.
void setBlankCursor(QWidget *widget);

} // namespace Launcher

#endif // LAUNCHER_LAUNCHERWIDGETS_H
