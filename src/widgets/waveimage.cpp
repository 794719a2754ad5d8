/*
 * Draws sample curves as points and/or line segments on a black widget with white axes at the
 * lower left. paint(QVector<WaveMap>&) copies the curves and repaints at once. paintEvent spreads
 * each series across the width in m_xDivisions steps and scales it vertically, either to the fixed
 * full scale or, when that is zero, to 1.2 times the largest sample. setRate only stores the new
 * scaling, so it shows at the next repaint.
 */
#include "waveimage.h"

#include <QPainter>

double getmaxheight(const QVector<WaveMap> &curves)
{
    double top = 0;
    for (const WaveMap &curve : curves) {
        for (double v : curve.data)
            top = qMax(top, v);
    }
    // A fifth of headroom keeps the highest point below the top of the plot; with no positive
    // sample the result stays 0.
    return top * 1.2;
}

WaveImage::WaveImage(int x, int y, int width, int height, bool drawPoints, QWidget *parent,
                     int xDivisions, int yFullScale, bool drawLines)
    : QWidget(parent)
    , m_drawPoints(drawPoints)
    , m_xDivisions(xDivisions)
    , m_yFullScale(yFullScale)
    , m_drawLines(drawLines)
{
    resize(width, height);
    move(x, y);
}

void WaveImage::paint(QVector<WaveMap> &curves)
{
    m_curves = curves;
    repaint();
}

void WaveImage::setRate(int xDivisions, int yFullScale)
{
    m_xDivisions = xDivisions;
    m_yFullScale = yFullScale;
}

void WaveImage::paint(QVector<double> x, QVector<double> y)
{
    if (x.size() == m_x.size() && y.size() == m_y.size())
        return;
    m_x = x;
    m_y = y;
    repaint();
}

void WaveImage::paint(QVector<int> x, QVector<int> y)
{
    m_x.clear();
    m_y.clear();
    for (int v : x)
        m_x.append(v);
    for (int v : y)
        m_y.append(v);
    repaint();
}

void WaveImage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, w - 1, h - 1), Qt::black);
    const int fh = painter.fontMetrics().ascent() + painter.fontMetrics().descent();
    // Three font heights are kept free around the plot. The origin then moves to the x axis, so
    // samples are drawn at negative y.
    const int ph = h - 3 * fh;
    painter.translate(10, 1.75 * fh + ph - 20);

    // No divisions would divide by zero; the screens always give some.
    const double xStep = m_xDivisions > 0 ? double((w - 10) / m_xDivisions) : 0.0;
    // With a zero full scale and no positive sample the factor stays ph, one pixel per unit.
    double scale = ph;
    if (m_yFullScale != 0) {
        scale = double(ph) / m_yFullScale;
    } else {
        const double top = getmaxheight(m_curves);
        if (top > 0)
            scale = ph / top;
    }

    painter.setPen(Qt::white);
    painter.drawLine(0, 0, w - 10, 0);
    painter.drawLine(0, 0, 0, -ph);
    for (const WaveMap &curve : qAsConst(m_curves)) {
        const QVector<double> &v = curve.data;
        if (m_drawPoints) {
            // Colours are stored as plain ints and cast back to Qt::GlobalColor here; each point
            // is a 4 by 4 square centred on its sample.
            const QColor colour(Qt::GlobalColor(curve.pointColor));
            for (int i = 0; i < v.size(); ++i)
                painter.fillRect(int(i * xStep - 2), int(-(v[i] * scale) - 2), 4, 4, colour);
        }
        if (m_drawLines) {
            painter.setPen(QColor(Qt::GlobalColor(curve.lineColor)));
            for (int i = 0; i + 1 < v.size(); ++i)
                painter.drawLine(int(i * xStep), int(-(v[i] * scale)), int((i + 1) * xStep),
                                 int(-(v[i + 1] * scale)));
        }
    }
    painter.setPen(Qt::white);
}
