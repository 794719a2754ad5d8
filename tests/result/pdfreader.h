/*
 * Runs the poppler command-line tools on a PDF and keeps what they print for tests to query. The
 * constructor runs pdfinfo for the page count and page size. It then runs pdftotext with bounding
 * boxes and gives each word a zero-based page index by counting page tags. find, countOf and text
 * only read that word list, which is filled once at construction. render runs a third tool that
 * writes page.png into the working directory, then loads that file.
 */
#ifndef PDFREADER_H
#define PDFREADER_H

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// What a page report holds, read with the poppler tools: its pages, their
// size and every word with its position in points from the page's top left.
class PdfReader
{
public:
    struct Word
    {
        QString text;
        // The -1 defaults are what find returns on a miss, so a caller can test x or page against
        // -1 to tell "not found".
        double x = -1;
        double y = -1;
        int page = -1;
    };

    explicit PdfReader(const QString &file)
        : m_file(file)
    {
        // If pdfinfo fails or prints no matching line, captured() yields an empty string, so
        // pageCount, width and height stay 0.
        const QString info = run("pdfinfo", {file});
        const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        // match() takes the first "Page size" line only, so width and height describe that one
        // size.
        const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
        pageCount = pages.match(info).captured(1).toInt();
        const QRegularExpressionMatch s = size.match(info);
        width = s.captured(1).toDouble();
        height = s.captured(2).toDouble();

        const QRegularExpression word(
                QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                               "yMax=\"[\\d.]+\">(.*)</word>"));
        // Starts at -1 so the first "<page " line makes it 0; a word matched before any page tag
        // would keep page -1.
        int page = -1;
        // The "-" output argument sends the bbox XHTML to standard output, which run() captures,
        // so no file is written.
        for (const QString &line : run("pdftotext", {"-bbox", file, "-"}).split('\n')) {
            if (line.contains(QLatin1String("<page ")))
                ++page;
            // Only xMin and yMin are captured; the max corners are matched so the pattern fits but
            // are dropped.
            const QRegularExpressionMatch m = word.match(line);
            if (m.hasMatch())
                words << Word {unescape(m.captured(3)), m.captured(1).toDouble(),
                               m.captured(2).toDouble(), page};
        }
    }

    // The first word that is text or, with prefix, starts with it.
    Word find(const QString &text, bool prefix = false, int page = -1) const
    {
        for (const Word &w : words) {
            // A negative page searches all pages; the list is in pdftotext order, so the earliest
            // word on the earliest page wins.
            if ((page < 0 || w.page == page) && (prefix ? w.text.startsWith(text) : w.text == text))
                return w;
        }
        return Word();
    }
    int countOf(const QString &text) const
    {
        int n = 0;
        for (const Word &w : words)
            n += w.text == text;
        return n;
    }
    QString text() const
    {
        QStringList all;
        for (const Word &w : words)
            all << w.text;
        return all.join(QLatin1Char(' '));
    }

    // Page 1 at 300 dpi.
    QImage render() const
    {
        // -singlefile renders only the first page and names the output "page" plus ".png",
        // relative to the working directory.
        run("pdftoppm", {"-r", "300", "-png", "-singlefile", m_file, "page"});
        return QImage(QStringLiteral("page.png"));
    }

    int pageCount = 0;
    double width = 0;
    double height = 0;
    QList<Word> words;

private:
    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        // Waits at most 120 s; the output is read whatever the exit status, so a failed tool gives
        // an empty or partial string.
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString unescape(QString s)
    {
        // "&amp;" is replaced last: "&amp;lt;" becomes "&lt;" and stays that way, instead of
        // turning into "<".
        return s.replace("&lt;", "<")
                .replace("&gt;", ">")
                .replace("&quot;", "\"")
                .replace("&amp;", "&");
    }

    QString m_file;
};

// Printer pixels of a page report (300 dpi inside 8 mm margins) in points.
inline double pagePoints(int pixels)
{
    // Adds the 8 mm margin as 8/25.4·300 ≈ 94.49 px, then converts to points at 72/300; 0 px gives
    // ≈ 22.68 pt and 300 px ≈ 94.68 pt.
    return (pixels + 8 / 25.4 * 300) * 72 / 300;
}

#endif // PDFREADER_H
