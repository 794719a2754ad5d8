#ifndef LINKPEER_H
#define LINKPEER_H

#include "dbfixture.h"

#include "data/sqliteinterface.h"

#include <QByteArray>
#include <QList>

// What a Bluetooth peer reads back, and the stored records it asks for.
namespace LinkPeer {

// The bare HL7 messages in what the peer received, in order.
inline QList<QByteArray> messages(const QByteArray &received)
{
    QList<QByteArray> out;
    int from = 0;
    for (;;) {
        const int start = received.indexOf('\x0b', from);
        const int end = start < 0 ? -1 : received.indexOf("\x1c\x0d", start);
        if (end < 0)
            return out;
        out << received.mid(start + 1, end - start - 1);
        from = end + 2;
    }
}

// What the peer received outside HL7 frames (the command words' replies).
inline QByteArray replies(const QByteArray &received)
{
    QByteArray rest = received;
    for (const QByteArray &m : messages(received))
        rest.replace('\x0b' + m + "\x1c\x0d", QByteArray());
    return rest;
}

// A worklist order as a peer sends it.
inline QByteArray order(const QByteArray &controlId, const QByteArray &patientId)
{
    return "\x0bMSH|^~\\&|PHONE||||20260315||DSR^Q03|" + controlId + "|P|2.3.1\rDSP|1||" + patientId
            + "|||\rDSP|3||Li Si|||\rDSP|4||19800101|||\rDSP|5||F|||\rDSP|15||outpatient|||"
              "\rDSP|26||serum|||\rDSP|28||ICU|||\r\x1c\x0d";
}

// Stores two checks (patients PA, older, and PB, with identity numbers), a
// cancelled one and one QC run of two rows. Results go out newest first.
inline bool storeRecords()
{
    SqliteInterface *db = SqliteInterface::Instance();
    const QDateTime older(QDate(2026, 3, 14), QTime(9, 0));
    const QDateTime newer(QDate(2026, 3, 15), QTime(10, 0));
    AnalyzeResult a = DbFixture::check(5, QStringLiteral("1"), 1, older);
    a.patientId = QStringLiteral("PA");
    a.patientIdentity = QStringLiteral("110101198001010011");
    AnalyzeResult b = DbFixture::check(5, QStringLiteral("1"), 2, newer);
    b.patientId = QStringLiteral("PB");
    b.patientIdentity = QStringLiteral("110101198001010022");
    AnalyzeResult cancelled = DbFixture::check(5, QStringLiteral("1"), 3, newer.addSecs(60));
    AnalyzeResult run;
    QVector<QualityControlResult> rows(2);
    for (QualityControlResult &r : rows) {
        r.name = QStringLiteral("ALT");
        r.lot = QStringLiteral("L1");
        r.analyzeType = QStringLiteral("3");
        r.analyzeDate = older.date();
        r.analyzeTime = QTime(8, 0);
        r.discType = QStringLiteral("M00001-7-V1-V2-06-L1-1");
    }
    run.setQualityControlDB(rows);
    return db->insertChkResultData(&a, 1) && db->insertChkResultData(&b, 1)
            && db->insertChkResultData(&cancelled, 3) && db->createQualityControlData(&run);
}

} // namespace LinkPeer

#endif // LINKPEER_H
