#ifndef CLOUDRECORD_H
#define CLOUDRECORD_H

#include <QByteArray>
#include <QDataStream>
#include <QString>

// A downward cloud record as the cloud sends it: a data stream in the Qt 4.8
// layout holding the word, then its fields.
template<typename... Fields>
QByteArray downward(const QString &word, const Fields &...fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << word;
    ((out << fields), ...);
    return bytes;
}

#endif // CLOUDRECORD_H
