/*
 * Paints one WLAN list row. Each paint copies the row picture and draws the state text and the
 * network name on it as filled paths. It then adds either the level number or the bars and lock,
 * depending on the global start-up type, and stretches the result over the button. The state
 * text's colour and position follow the connect state and the language, and setConnectFlag()
 * triggers a repaint. The bars picture is chosen once, in the constructor, from the level.
 */
#include "tvxwifibutton.h"

#include "data/globalvariable.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The row picture of the list (480 x 44).
const char kRowPicture[] = ":/images/wifi_listrow";

// Maps a language number to a text start, with 350 for numbers that have no case. It feeds
// stateTextX at construction, which stateTextXValue() returns; painting uses stateTextXFor()
// instead.
int baseX(int language)
{
    switch (language) {
    case 1:
    case 2:
        return 385;
    case 3:
        return 330;
    case 4:
    case 5:
        return 370;
    case 6:
    case 7:
        return 360;
    default:
        return 350;
    }
}
} // namespace

TVXWiFiButton::TVXWiFiButton(QString name, bool isSecured, int level, QWidget *parent)
    : QPushButton(parent)
    , ssid(std::move(name))
    , secured(isSecured)
    , signalLevel(level)
{
    setFocusPolicy(Qt::NoFocus);
    // The row takes the size of its picture, so the list layout cannot stretch it.
    setFixedSize(QImage(QString::fromLatin1(kRowPicture)).size());
    const QString bars = signalPictureFor(signalLevel);
    if (!bars.isEmpty())
        signalImage = QImage(bars);
    stateTextX = baseX(GlobalVariable::slanguage);
}

QString TVXWiFiButton::signalPictureFor(int level)
{
    // Levels outside 0 to 100 give no bars. Otherwise the level falls into a quarter: 60 lies in
    // 50 to 74 and picks the 75 picture, while both 75 and 100 pick the full one.
    if (level < 0 || level > 100)
        return QString();
    if (level < 25)
        return QStringLiteral(":/images/wifi_25signal");
    if (level < 50)
        return QStringLiteral(":/images/wifi_50signal");
    if (level < 75)
        return QStringLiteral(":/images/wifi_75signal");
    return QStringLiteral(":/images/wifi_100signal");
}

int TVXWiFiButton::stateTextXFor(int language, ConnectState state)
{
    // Columns: connecting, connected, safe/open.
    static const int table[9][3]
            = {{350, 350, 350}, {365, 365, 385}, {360, 335, 385}, {330, 330, 330}, {370, 340, 370},
               {370, 340, 370}, {330, 330, 360}, {340, 335, 360}, {320, 320, 350}};
    // Language numbers outside 1 to 8 use row 0. For example, language 2 with Connected gives
    // table[2][1], which is 335.
    const int row = language >= 1 && language <= 8 ? language : 0;
    const int column = state == Connecting ? 0 : state == Connected ? 1 : 2;
    return table[row][column];
}

void TVXWiFiButton::setConnectFlag(TVXWiFiButton::ConnectState state)
{
    connectFlag = state;
    update();
}

QString TVXWiFiButton::stateText() const
{
    switch (connectFlag) {
    case Connected:
        return tr("已连接");
    case Connecting:
        return tr("请等待");
    case NotConnected:
        break;
    }
    return secured ? tr("安全") : tr("开放");
}

void TVXWiFiButton::paintEvent(QPaintEvent *)
{
    // The colour is recomputed on every paint, so textColorValue() reflects the last paint, not a
    // state that was just set.
    textColor = connectFlag == Connected ? QColor(0x00, 0x00, 0xFF)
            : connectFlag == Connecting  ? QColor(QStringLiteral("#05B8CC"))
                                         : QColor(Qt::black);
    // A fresh copy is made on each paint, premultiplied so that the antialiased paths and images
    // blend onto it.
    QImage picture = QImage(QString::fromLatin1(kRowPicture))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addText(
                stateTextXFor(GlobalVariable::slanguage, connectFlag), 35,
                QFont(chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto"), 12),
                stateText());
        const QFont big(QStringLiteral("Roboto"), 16);
        path.addText(15, 32, big, ssid);
        // Start-up type 1 shows the level as a number at x 420. Types 0 and 3 draw the bars and
        // lock instead, and any other type shows neither.
        if (GlobalVariable::gs_starupType == 1)
            path.addText(420, 35, big, QString::number(signalLevel));
        p.setPen(Qt::NoPen);
        p.fillPath(path, textColor);
        if (GlobalVariable::gs_starupType == 0 || GlobalVariable::gs_starupType == 3) {
            if (!signalImage.isNull())
                p.drawImage(420, 0, signalImage);
            // The lock is scaled to the room the row leaves under it.
            if (secured)
                p.drawImage(QRect(460, 22, 18, 18), QImage(QStringLiteral(":/images/wifi_lock")));
        }
    }
    QPainter painter(this);
    painter.drawImage(rect(), picture);
}
