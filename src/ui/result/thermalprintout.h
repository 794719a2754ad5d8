#ifndef THERMALPRINTOUT_H
#define THERMALPRINTOUT_H

#include <QString>
#include <QStringList>

class PrinterCtl;
struct ResultPrintContext;

// The built-in thermal printer's printouts of a check: the patient result,
// the QC result and the fault printout. The append* builders only lay out
// lines; the print* senders write them to the printer, last line first in
// Chinese, English and Italian, first line first with header and footer in
// the language's code page otherwise, and end with a feed of 50.

// Patient result from ctx.resultLine and ctx.repeat. One-list languages fill head only.
void appendPrintResult(const ResultPrintContext &ctx, QStringList &head, QStringList &items,
                       QStringList &foot);
void printReport(const ResultPrintContext &ctx, PrinterCtl &printer, const QStringList &head,
                 const QStringList &items, const QStringList &foot);

// QC result from the record's QC list.
void appendPrintQC(const ResultPrintContext &ctx, QStringList &head, QStringList &items,
                   QStringList &foot);
void printQCResult(const ResultPrintContext &ctx, PrinterCtl &printer);

// Fault printout from ctx.patientLine and the fault text.
void appendPrintError(const ResultPrintContext &ctx, QStringList &lines);
void printError(const ResultPrintContext &ctx, PrinterCtl &printer, const QStringList &lines);

// The report title cut into printer lines: whole pieces of width characters,
// the rest centred.
QStringList titleLines(const QString &title, int language);

#endif // THERMALPRINTOUT_H
