#ifndef TVXPUSHBUTTON_H
#define TVXPUSHBUTTON_H

#include "platform/clock.h"

#include <QFont>
#include <QImage>
#include <QPushButton>

class QLabel;

// Press state shared by the picture buttons: which picture shows and whether
// a left-button press is in progress.
struct PictureButtonPress
{
    int paintState = 0; // 0 normal picture, 1 pressed picture
    bool active = false;
    ulong pressedAt = 0; // the window system's stamp of the press, real ms

    bool press(QMouseEvent *event); // false for any but the left button
    // True when the release ends an active press inside the button; otherwise
    // shows the normal picture and emits released().
    bool releaseClicks(QPushButton *button, QMouseEvent *event);
    void finish(QPushButton *button);
    void leave(QPushButton *button);
    // The whole release: after the button's pause, 1 for a long press (with
    // longPress on and the press held long enough, pause included), 0 for a
    // click, -1 for none (released outside, or no press).
    int release(QPushButton *button, QMouseEvent *event, int delayMs, bool longPress,
                int longPressMs);
};

// Picture button of every screen: normal and "_pressed" pictures, a caption
// over them, the key beep, an optional release delay and long press.
class TVXPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TVXPushButton(QWidget *parent = nullptr);
    ~TVXPushButton() override;

    // The picture button of a screen: object name, picture, caption, caption
    // font (kept as is when neither caption nor font is given) and place.
    static TVXPushButton *create(QWidget *parent, const char *name, const QString &picture,
                                 const QString &caption = QString(), const QFont &font = QFont(),
                                 const QPoint &at = QPoint());

    // Loads the picture and repaints only when the name changes: screens set
    // their pictures freely, also while painting.
    void setPicName(const QString &name);
    QString getPicName() const { return m_picName; }
    void setText(const QString &text);
    QString text() const { return m_caption; }
    void setFont(const QFont &font, const bool &bold);
    QFont font() const { return m_captionFont; }
    void setDelay(int ms);
    int delay() const { return m_delayMs; }

    // Set by the owner: only then is a long press reported.
    bool longPressEnabled = false;

    static constexpr int kLongPressMs = 1000;

signals:
    void longpressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Caption colour of the picture family; invalid: the screen's own colour.
    QColor captionTint() const;
    void showCaption();

    PictureButtonPress m_press;
    QString m_picName;
    QString m_caption;
    QFont m_captionFont;
    int m_delayMs = 0;
    QLabel *m_captionLabel = nullptr;
};

// One row of the WLAN list: three text columns and an icon on the row picture.
class TVXSpecialButton : public QPushButton
{
    Q_OBJECT

public:
    TVXSpecialButton(const QString &firstText, const QString &caption, const QString &thirdText,
                     const QString &iconName, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_caption; }

    static int thirdTextColumn(int language);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_firstText;
    QString m_caption;
    QString m_thirdText;
    PictureButtonPress m_press;
    QImage m_icon;
    int m_thirdColumn = 0;
};

// The page arrows of a paged screen: greyed and disabled in the direction
// where there is no page.
void setPageArrows(TVXPushButton *left, TVXPushButton *right, bool firstPage, bool lastPage);

#endif // TVXPUSHBUTTON_H
