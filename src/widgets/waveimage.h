#ifndef WAVEIMAGE_H
#define WAVEIMAGE_H

#include <QVector>
#include <QWidget>

// One curve of the plot: colours are Qt::GlobalColor numbers.
struct WaveMap
{
    int lineColor = Qt::green;
    int pointColor = Qt::yellow;
    QVector<double> data;
};

// Largest sample of all curves (only positive ones count), times 1.2.
double getmaxheight(const QVector<WaveMap> &curves);

// Sample series plotted as points and/or polylines on black with white axes.
class WaveImage : public QWidget
{
public:
    WaveImage(int x, int y, int width, int height, bool drawPoints, QWidget *parent, int xDivisions,
              int yFullScale, bool drawLines);

    void paint(QVector<WaveMap> &curves);
    void setRate(int xDivisions, int yFullScale);
    void paint(QVector<double> x, QVector<double> y);
    void paint(QVector<int> x, QVector<int> y);

    int xDivisions() const { return m_xDivisions; }
    int yFullScale() const { return m_yFullScale; }
    const QVector<WaveMap> &curves() const { return m_curves; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawPoints;
    QVector<double> m_x; // kept for the pair overloads, not drawn
    QVector<double> m_y;
    QVector<WaveMap> m_curves;
    int m_xDivisions;
    int m_yFullScale;
    bool m_drawLines;
};

#endif // WAVEIMAGE_H
