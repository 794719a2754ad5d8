#ifndef REPORTPAGE_H
#define REPORTPAGE_H

#include <QString>

#include <memory>

class QPainter;
class QPrinter;

// The frame every page report is drawn on: ./report.pdf at 300 dpi with 8 mm
// margins, A4 portrait (print model 1) or A5 landscape (any other), the
// interface's font, the header band with the report title and the title
// band. Coordinates are printer pixels from the top-left of the printable
// area; a text at (x, y) has its baseline at y. Drawing reports no errors;
// the file is complete when finish() returns or the page is destroyed.
class ReportPage
{
public:
    static const char kFile[]; // "report.pdf" in the working directory

    // Removes the last report.pdf and report.pbm, then opens the printer and its painter.
    ReportPage(int printModel, bool chinese);
    ~ReportPage();
    ReportPage(const ReportPage &) = delete;
    ReportPage &operator=(const ReportPage &) = delete;

    bool isA4() const { return m_a4; }
    int height() const; // printable height in pixels: 3319 on A4, 1559 on A5

    void setFont(int points, bool italic = false);
    void text(int x, int y, const QString &text);
    // As text(), narrowed to end by the right edge where the font would run
    // off the paper (a full line of Chinese fault text at 9 pt does).
    void fittedText(int x, int y, const QString &text);
    // A text centred in the band from x 0 to 2299 and from y to y + height - 1.
    void band(int y, int height, const QString &text);
    void headerBand(const QString &reportTitle); // 16 pt, y 0 to 59
    void titleBand(const QString &title); // 12 pt, y 80 to 139
    void line(int y); // across the page, solid
    void dashedLine(int y); // the footer's closing line
    void verticalLine(int x, int y1, int y2);

    void newPage();
    int pageCount() const { return m_pages; }
    void finish();

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_a4;
    bool m_chinese;
    int m_pages = 1;
};

#endif // REPORTPAGE_H
