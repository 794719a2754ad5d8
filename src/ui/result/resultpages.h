#ifndef RESULTPAGES_H
#define RESULTPAGES_H

class QString;
struct ResultPrintContext;

// The page reports of a check, drawn into ./report.pdf (A4 for print model
// 1, A5 otherwise; Chinese and English interface only). A list longer than a
// page holds goes on over further pages with the same header and footer.
void SaveReport(const ResultPrintContext &ctx); // patient result, from ctx.resultLine
void SaveQC(const ResultPrintContext &ctx); // QC result, from the record's QC list
void SaveErr(const ResultPrintContext &ctx); // failed check, from ctx.patientLine
// The fault page with a given fault text (SaveErr draws that of Geterrcontent).
void SaveErr(const ResultPrintContext &ctx, const QString &faultText);

#endif // RESULTPAGES_H
