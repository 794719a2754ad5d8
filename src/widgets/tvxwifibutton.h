#ifndef TVXWIFIBUTTON_H
#define TVXWIFIBUTTON_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>

#include <functional>

// One network of a WLAN list, wholly painted: name, state text, signal
// bars and a lock for a secured network. The application's list and the
// launcher's restore screen draw it each with their own style.
class TVXWiFiButton : public QPushButton
{
    Q_OBJECT

public:
    enum ConnectState { NotConnected = 0, Connecting = 1, Connected = 2 };

    // How a row is drawn.
    struct Style
    {
        QString rowPicture;
        // Held down: this row picture, and "_pressed" after the signal and
        // lock pictures' names; empty for no held-down look.
        QString pressedRowPicture;
        QFont stateFont;
        QFont ssidFont;
        int stateBaseline = 35;
        QPoint ssidAt;
        std::function<int(ConnectState)> stateTextX;
        QColor pressedTextColour; // invalid: the state's colour
        bool showPictures = true;
        QPoint signalAt;
        QRect lockRect; // empty size: the picture's own size at its corner
        bool showLevelNumber = false;
        QPoint levelAt;
    };

    // The application's style.
    TVXWiFiButton(QString ssid, bool secured, int signalLevel, QWidget *parent = nullptr);
    TVXWiFiButton(QString ssid, bool secured, int signalLevel, Style style,
                  QWidget *parent = nullptr);

    void setConnectFlag(TVXWiFiButton::ConnectState state);
    ConnectState connectFlagValue() const { return connectFlag; }
    QString ssidText() const { return ssid; }
    bool isSecured() const { return secured; }
    int signalLevelValue() const { return signalLevel; }
    // The bars picture's resource name chosen for a level, empty for none.
    static QString signalPictureFor(int level);
    // Horizontal start of the application's state text for a language and state.
    static int stateTextXFor(int language, ConnectState state);
    virtual QString stateText() const;
    QColor textColorValue() const { return textColor; }
    int stateTextXValue() const { return stateTextX; }
    bool hasSignalPicture() const { return !signalPictureFor(signalLevel).isEmpty(); }
    // What paintEvent draws, at the row picture's size.
    QImage face();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static Style applicationStyle();

    QString ssid;
    bool secured;
    ConnectState connectFlag = NotConnected;
    int signalLevel;
    QColor textColor = Qt::black;
    int stateTextX;
    Style style;
};

#endif // TVXWIFIBUTTON_H
