#ifndef TVXWIFIBUTTON_H
#define TVXWIFIBUTTON_H

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QString>

// One network of the WLAN list, wholly painted: name, state text, signal
// bars and a lock for a secured network.
class TVXWiFiButton : public QPushButton
{
    Q_OBJECT

public:
    enum ConnectState { NotConnected = 0, Connecting = 1, Connected = 2 };

    TVXWiFiButton(QString ssid, bool secured, int signalLevel, QWidget *parent = nullptr);

    void setConnectFlag(TVXWiFiButton::ConnectState state);
    ConnectState connectFlagValue() const { return connectFlag; }
    QString ssidText() const { return ssid; }
    bool isSecured() const { return secured; }
    // The bars picture's resource name chosen for a level, empty for none.
    static QString signalPictureFor(int level);
    // Horizontal start of the state text for a language and state.
    static int stateTextXFor(int language, ConnectState state);
    QString stateText() const;
    QColor textColorValue() const { return textColor; }
    int stateTextXValue() const { return stateTextX; }
    bool hasSignalPicture() const { return !signalImage.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString ssid;
    bool secured;
    ConnectState connectFlag = NotConnected;
    int signalLevel;
    QColor textColor = Qt::black;
    QImage signalImage;
    int stateTextX;
};

#endif // TVXWIFIBUTTON_H
