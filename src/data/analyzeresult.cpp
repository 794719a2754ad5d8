/*
 * Converts lists of result items to and from the Qt 4.8 stream layout, and resets an
 * AnalyzeResult. fromBlob reads the list whole or not at all: on any fault it leaves the output
 * list empty. clear() calls clear_except_disctype() and then also resets discType, summary1 and
 * both stamps. Fields that neither function names keep their values, such as patientOffices,
 * swatchType, the check date and time, and bloodType.
 */
#include "analyzeresult.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>

#include <cmath>

QDataStream &operator<<(QDataStream &out, const TestDB &item)
{
    // The field order here must match operator>>, or every blob read back is shifted field by
    // field.
    return out << item.name << item.refLow << item.refHigh << item.unit << item.rangeLow
               << item.rangeHigh << item.value;
}

QDataStream &operator>>(QDataStream &in, TestDB &item)
{
    return in >> item.name >> item.refLow >> item.refHigh >> item.unit >> item.rangeLow
            >> item.rangeHigh >> item.value;
}

QByteArray TestDB::toBlob(const QVector<TestDB> &items)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    // The version is pinned so that blobs already stored keep the same encoding under newer Qt
    // releases.
    out.setVersion(QDataStream::Qt_4_8);
    out << items;
    return blob;
}

bool TestDB::fromBlob(const QByteArray &blob, QVector<TestDB> &items)
{
    // The list is emptied first, so every false return leaves it empty.
    items.clear();
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_4_8);
    qint32 count = 0;
    in >> count;
    // A negative count or a stream too short to hold the count refuses the blob before any item is
    // read.
    if (in.status() != QDataStream::Ok || count < 0)
        return false;
    // Item by item: a damaged count must not reserve memory the blob cannot fill.
    QVector<TestDB> read;
    for (qint32 i = 0; i < count; ++i) {
        TestDB item;
        in >> item;
        // A blob cut short inside an item sets the stream status, and that item is not appended.
        if (in.status() != QDataStream::Ok)
            return false;
        // The name keys the item in payloads and lists; a value that is no
        // number cannot be printed, compared or sent as JSON.
        const bool finite = std::isfinite(item.refLow) && std::isfinite(item.refHigh)
                && std::isfinite(item.rangeLow) && std::isfinite(item.rangeHigh)
                && std::isfinite(item.value);
        if (item.name.isEmpty() || !finite) {
            qWarning().noquote() << QStringLiteral("result blob refused at item %1: %2")
                                            .arg(i)
                                            .arg(item.name.isEmpty()
                                                         ? QStringLiteral("it has no name")
                                                         : QStringLiteral("a value is no number"));
            return false;
        }
        read.append(item);
    }
    // Whole or refused: bytes after the last item mean the count was damaged too.
    if (!in.atEnd())
        return false;
    // The output list is set only after every item and the end check pass.
    items = read;
    return true;
}

void AnalyzeResult::clear()
{
    clear_except_disctype();
    discType.clear();
    summary1.clear();
    curveStamp = 0;
    lastCalibrateTime = 0;
}

void AnalyzeResult::clear_except_disctype()
{
    patientName.clear();
    patientSex.clear();
    patientAge = -1;
    patientId.clear();
    // Reset values are "-1" for the panel id and "0" for the lot number, not empty strings, and -1
    // for the age and panel index.
    panelID = QStringLiteral("-1");
    lotNo = QStringLiteral("0");
    panelLot.clear();
    panelIndex = -1;
    softVersion.clear();
    panelErrcode = 0;
    panelGrade = 0;
    patientIdentity.clear();
    testDB.clear();
    qualityControlDB.clear();
    summary.clear();
    valid = 0;
}

void AnalyzeResult::setDateTime(const QDateTime &v)
{
    checkDate = v.date();
    checkTime = v.time();
}
