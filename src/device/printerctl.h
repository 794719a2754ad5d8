#ifndef PRINTERCTL_H
#define PRINTERCTL_H

#include "platform/serialline.h"

#include <QByteArray>
#include <QString>

#include <mutex>

// The built-in thermal receipt printer on /dev/ttymxc4: one operation per
// printer command. It knows nothing of reports; the printing screens call
// these in their own order and end every printout with PFeed(50).
class PrinterCtl
{
public:
    enum PaperState { PaperPresent, PaperOut, PrinterAbsent };

    static PrinterCtl *Instance();

    // Opens the port. The program uses Instance(); tests build their own.
    PrinterCtl();
    ~PrinterCtl();
    PrinterCtl(const PrinterCtl &) = delete;
    PrinterCtl &operator=(const PrinterCtl &) = delete;

    bool startCom();
    bool isOpen() const { return m_line.isOpen(); }

    void Reset();
    void SetArray(char n);
    void SetFont(char n);
    void Setdirection(char n);
    void Setprintmode(char n);
    void Setcodepage(int type);
    void Setcodepage(); // by the interface language
    void Setcanclemode();
    void SetMode();
    void Setfonttest(char n);
    void Setstate();
    void PFeed(char n);

    bool LPrint(QString text);
    bool LPrint_other(QString text);
    bool LPrint_other(QString text, int type);
    // One report line in the way the interface language prints.
    bool PrintLine(const QString &text);

    QByteArray Readstate();
    // Asks for the status and waits for the answer; no answer means no printer.
    PaperState paperState();

    // The line's bytes as they go to the printer for a language, without the line feed.
    static QByteArray encodeLine(const QString &text, int language);

private:
    void writeMyCom(const QByteArray &bytes);
    void printEncoded(const QString &text, const char *codec);

    SerialLine m_line;
    std::mutex m_mutex;
    QByteArray *m_recv;
};

#endif // PRINTERCTL_H
