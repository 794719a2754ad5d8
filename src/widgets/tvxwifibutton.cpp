/*
 * Paints each WLAN list row as one image. face composes the row picture, the state and name texts,
 * an optional level number and the signal and lock pictures, and paintEvent scales that image onto
 * the button. A Style sets pictures, fonts and positions; applicationStyle builds the default one
 * from the global language and startup type, and a caller may pass its own. The size is fixed from
 * the row picture at construction, and setConnectFlag changes the state text, colour and position
 * on the next paint.
 */
#include "tvxwifibutton.h"

#include "data/globalvariable.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The row picture of the application's list (480 x 44).
const char kRowPicture[] = ":/images/wifi_listrow";

} // namespace

TVXWiFiButton::Style TVXWiFiButton::applicationStyle()
{
    Style s;
    s.rowPicture = QString::fromLatin1(kRowPicture);
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    s.stateFont = QFont(chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto"), 12);
    s.ssidFont = QFont(QStringLiteral("Roboto"), 16);
    s.stateBaseline = 35;
    s.ssidAt = QPoint(15, 32);
    const int language = GlobalVariable::slanguage;
    // The language is captured when the style is built, so a button keeps the positions of that
    // language.
    s.stateTextX = [language](ConnectState state) { return stateTextXFor(language, state); };
    // gs_starupType 0 or 3 shows the pictures and 1 shows the level number; any other value shows
    // neither.
    s.showPictures = GlobalVariable::gs_starupType == 0 || GlobalVariable::gs_starupType == 3;
    s.signalAt = QPoint(420, 0);
    // The lock is scaled to the room the row leaves under it.
    s.lockRect = QRect(460, 22, 18, 18);
    s.showLevelNumber = GlobalVariable::gs_starupType == 1;
    s.levelAt = QPoint(420, 35);
    return s;
}

TVXWiFiButton::TVXWiFiButton(QString name, bool isSecured, int level, QWidget *parent)
    : TVXWiFiButton(std::move(name), isSecured, level, applicationStyle(), parent)
{ }

TVXWiFiButton::TVXWiFiButton(QString name, bool isSecured, int level, Style rowStyle,
                             QWidget *parent)
    : QPushButton(parent)
    , ssid(std::move(name))
    , secured(isSecured)
    , signalLevel(level)
    , style(std::move(rowStyle))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(QImage(style.rowPicture).size());
    // Set for NotConnected so stateTextXValue holds a value before the first paint; a style with
    // no callback keeps 0.
    stateTextX = style.stateTextX ? style.stateTextX(NotConnected) : 0;
}

// The bands include their lower bound: 0..24 picks the 25 picture, 25..49 the 50 one, 50..74 the
// 75 one and 75..100 the 100 one. For example 60 gives wifi_75signal, while -1 or 101 gives an
// empty name and no bars.
QString TVXWiFiButton::signalPictureFor(int level)
{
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
    // Row 0 serves unknown languages. For example language 2 with Connected reads table[2][1],
    // 335, and language 0 gives 350 in any state.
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

QImage TVXWiFiButton::face()
{
    // The held-down look needs both a held button and a pressed row picture in the style.
    const bool down = isDown() && !style.pressedRowPicture.isEmpty();
    // Connection state comes before the press: blue when connected, cyan while connecting, then
    // the style's pressed colour if it is valid, else black. The result is stored for
    // textColorValue.
    textColor = connectFlag == Connected                ? QColor(0x00, 0x00, 0xFF)
            : connectFlag == Connecting                 ? QColor(QStringLiteral("#05B8CC"))
            : down && style.pressedTextColour.isValid() ? style.pressedTextColour
                                                        : QColor(Qt::black);
    QImage picture = QImage(down ? style.pressedRowPicture : style.rowPicture)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (style.stateTextX)
        stateTextX = style.stateTextX(connectFlag);
    path.addText(stateTextX, style.stateBaseline, style.stateFont, stateText());
    path.addText(style.ssidAt, style.ssidFont, ssid);
    if (style.showLevelNumber)
        path.addText(style.levelAt, style.ssidFont, QString::number(signalLevel));
    p.setPen(Qt::NoPen);
    p.fillPath(path, textColor);
    // Bars are skipped for levels outside 0..100. The lock follows secured and is scaled into
    // lockRect unless that rect's size is empty.
    if (style.showPictures) {
        const QString suffix = down ? QStringLiteral("_pressed") : QString();
        const QString bars = signalPictureFor(signalLevel);
        if (!bars.isEmpty())
            p.drawImage(style.signalAt, QImage(bars + suffix));
        if (secured) {
            const QImage lock(QStringLiteral(":/images/wifi_lock") + suffix);
            if (style.lockRect.size().isEmpty())
                p.drawImage(style.lockRect.topLeft(), lock);
            else
                p.drawImage(style.lockRect, lock);
        }
    }
    return picture;
}

void TVXWiFiButton::paintEvent(QPaintEvent *)
{
    const QImage picture = face();
    QPainter painter(this);
    painter.drawImage(rect(), picture);
}
