#ifndef DBRECORDS_H
#define DBRECORDS_H

#include <QDateTime>
#include <QString>

// One switch of the database's settings table.
struct Struct_Setting
{
    Struct_Setting();

    int id = 0;
    int settingType = -1; // 0 log-in required, 1 privacy policy agreed
    int settingValue = 0;
    QDateTime createTime;
    QDateTime modifyTime;
};

// The critical limits of one item; an empty limit means none.
struct CriticalValueInfo
{
    QString testName;
    QString leftValue;
    QString rightValue;
    QDateTime createTime;
    QDateTime modifyTime;
};

// One instrument fault of the start-up self-check.
struct ErrData
{
    int errcode = 0; // SELFCHK_ERROR: its hex digits spell the displayed code
    QString summary;
};

// A QC row as the review lists show it.
struct QCDisplayStruct
{
    QString discType;
    QString name;
    QString result;
    QString unit;
    QString dateTime;
};

#endif // DBRECORDS_H
