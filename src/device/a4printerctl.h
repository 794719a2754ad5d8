#ifndef A4PRINTERCTL_H
#define A4PRINTERCTL_H

// A4 reports on a USB printer: ./report.pdf through ghostscript and the
// printer family's driver to /dev/lp0. The family lives in
// GlobalVariable::gs_A4printer: 0 a ZjStream laser (03F0:002A, foo2zjs),
// 1 an inkjet (03F0:DF11, hpijs).
class A4PrinterCtl
{
public:
    // Sets gs_A4printer from the attached USB devices; false (value left
    // alone) when no known printer is attached.
    static bool a4PrinterChoose();

    // Prints ./report.pdf. False when nothing was sent: no known printer
    // attached, no /dev/lp0, no report, or the conversion failed.
    static bool printReport();
};

#endif // A4PRINTERCTL_H
