/*
 * Draws report pages into a PDF through a painter opened on a printer for the object's whole life.
 * The constructor sets paper, resolution, margins and font; the drawing methods put text and rules
 * at printer-pixel coordinates; finish(), also run by the destructor, ends the painter so the file
 * is written. A font or pen set by one call stays in force for the calls after it.
 */
#include "reportpage.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace {

// The right edge that rules and fittedText run to; bands stop one pixel short of it.
const int kWidth = 2300;
const int kBandWidth = 2299;

} // namespace

const char ReportPage::kFile[] = "report.pdf";

ReportPage::ReportPage(int printModel, bool chinese)
    : m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
    , m_a4(printModel == 1)
    , m_chinese(chinese)
{
    QFile::remove(QLatin1String(kFile));
    QFile::remove(QStringLiteral("report.pbm"));
    // Every coordinate and the height() figure assume 300 dpi, so this must hold before the
    // painter opens the printer.
    m_printer->setResolution(300);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(QLatin1String(kFile));
    m_printer->setPageSize(QPageSize(m_a4 ? QPageSize::A4 : QPageSize::A5));
    m_printer->setPageOrientation(m_a4 ? QPageLayout::Portrait : QPageLayout::Landscape);
    m_printer->setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
    m_painter = std::make_unique<QPainter>(m_printer.get());
    setFont(9);
}

ReportPage::~ReportPage()
{
    finish();
}

int ReportPage::height() const
{
    return m_printer->pageLayout().paintRectPixels(300).height();
}

void ReportPage::setFont(int points, bool italic)
{
    QFont font;
    if (m_chinese)
        font.setFamilies({QStringLiteral("方正兰亭"), QStringLiteral("Roboto")});
    else
        font.setFamily(QStringLiteral("Roboto"));
    font.setPointSize(points);
    font.setItalic(italic);
    m_painter->setFont(font);
}

void ReportPage::text(int x, int y, const QString &text)
{
    m_painter->drawText(QPoint(x, y), text);
}

void ReportPage::fittedText(int x, int y, const QString &text)
{
    const qreal room = kWidth - x;
    const qreal wide = m_painter->fontMetrics().horizontalAdvance(text);
    // Text is squeezed horizontally only: 2000 px of text at x 500 has 1800 px of room and is
    // drawn at 0.9 width. Text that fits, or has no width, is drawn as is.
    if (wide <= room || wide <= 0) {
        m_painter->drawText(QPoint(x, y), text);
        return;
    }
    m_painter->save();
    m_painter->translate(x, y);
    m_painter->scale(room / wide, 1.0);
    m_painter->drawText(QPoint(0, 0), text);
    m_painter->restore();
}

void ReportPage::band(int y, int height, const QString &text)
{
    m_painter->drawText(QRect(0, y, kBandWidth, height), Qt::AlignCenter, text);
}

void ReportPage::headerBand(const QString &reportTitle)
{
    setFont(16);
    band(0, 60, reportTitle);
}

void ReportPage::titleBand(const QString &title)
{
    setFont(12);
    band(80, 60, title);
}

void ReportPage::line(int y)
{
    m_painter->setPen(QPen(Qt::black, 1));
    m_painter->drawLine(0, y, kWidth, y);
}

void ReportPage::dashedLine(int y)
{
    QPen pen(Qt::black, 1);
    pen.setDashPattern({15, 9, 15, 9});
    m_painter->setPen(pen);
    m_painter->drawLine(0, y, kWidth, y);
    // The solid pen is put back so later lines are not dashed.
    m_painter->setPen(QPen(Qt::black, 1));
}

void ReportPage::verticalLine(int x, int y1, int y2)
{
    m_painter->setPen(QPen(Qt::black, 1));
    m_painter->drawLine(x, y1, x, y2);
}

void ReportPage::newPage()
{
    m_printer->newPage();
    // The count starts at 1 because the first page exists as soon as the painter opens.
    ++m_pages;
}

void ReportPage::finish()
{
    // Ending only an active painter lets finish() run both from the caller and again from the
    // destructor.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}
