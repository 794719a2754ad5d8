#ifndef SQLITEINTERFACE_H
#define SQLITEINTERFACE_H

#include "dbcondition.h"
#include "dbrecords.h"
#include "userinfo.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <atomic>
#include <functional>
#include <mutex>

class AnalyzeResult;
struct PanelLotIndex;
struct QualityControlResult;

// The result database "./database.db3" in the installation directory. Every
// call works through a connection of the calling thread's own, opened by its
// first call and kept until the thread ends (or the file is deleted or
// replaced); statements of all threads run one at a time.
// The schema is created or migrated by the first call that opens the file.
// Conditions are structured values that are bound, never spliced into SQL.
class SqliteInterface
{
public:
    static SqliteInterface *Instance();

    // Opens, or creates and opens, the calling thread's connection; one still
    // open on the same file is kept.
    bool openDatabase();
    // Creates the tables, index and default rows, or migrates an older file,
    // then stores an earlier version's passwords salted; runs once per start
    // and again if the file was deleted. False when the file could not be
    // opened or the migration could not be committed; a refused re-hash is
    // said once and leaves the old passwords until the next start.
    bool ensureSchema();
    // While set, the database is damaged: nothing opens it, so nothing is
    // written over it (StoreCheck sets and clears it).
    void refuseStore(bool refused) { m_refused = refused; }
    bool storeRefused() const { return m_refused; }
    // Empties the result tables in one transaction: all of them or none.
    bool clear();
    // Called between clear()'s statements, inside its transaction: where a
    // test stops the process to see that a cut clear leaves nothing half done.
    static void setClearStepHook(std::function<void(const QString &table)> hook);
    void clearProjectNameID();
    // Every account password an earlier version kept as itself takes the
    // salted form, in one transaction; the launcher's start, before its
    // links (the program's start does it after the schema). False, with a
    // warning, when it was refused. Never creates the file.
    bool rehashLegacyPasswords();
    // Column 0 of the first row of MachineID, or "unset"; never creates the file.
    QString getMachineID();
    // Makes the settings store read its first-start machine id from here.
    static void provideMachineIdToSettings();

    // Firmware versions stored with an instrument fault; start-up sets the source
    // once the boards are up.
    struct HardwareVersions
    {
        QString h747;
        QString fpga;
    };
    void setHardwareVersionSource(std::function<HardwareVersions()> source);

    // Checks. The four queries return their rows already read; the query stays
    // usable until the calling thread's next database call ends.
    // limit < 0: every row.
    QSqlQuery queryPatientData_new(const DbCondition &where, bool ascending, int limit = -1,
                                   int offset = 0);
    // The rows of queryPatientData_new (newest first, of one second the later
    // stored first) a page at a time: limit rows after the row whose chkdatetime
    // and rowid `after` holds, so that each page goes on where the last ended
    // whatever is stored or removed meanwhile; the rowid comes as the column
    // "rowid". A key with a null time goes on among the rows without a time,
    // which come last.
    struct CheckRowKey
    {
        QVariant time;
        qint64 rowid = -1; // below 0: from the first row
    };
    QSqlQuery queryPatientDataAfter(const DbCondition &where, const CheckRowKey &after, int limit);
    // The rows of queryPatientErr_new in the same way, with the column "rowid".
    QSqlQuery queryPatientErrAfter(const DbCondition &where, const CheckRowKey &after, int limit);
    QSqlQuery queryPatientData_Fac(const DbCondition &where);
    QSqlQuery queryPatientErr_new(const DbCondition &where);
    QSqlQuery queryMachineErrData();
    // False when the database could not be opened or the row was not written.
    bool insertChkResultData(AnalyzeResult *record, int valid);
    bool insertChkResultData_Fac(AnalyzeResult *record);
    bool insertChkErrData(AnalyzeResult *record);
    // A fault in a second that already holds one is stored at the next free second.
    bool insertMachineErrData(ErrData fault);

    // Flag updates; times are the cloud's seconds (local time less 8 hours).
    bool updatePatientData(const QString &name, const QString &id, const QString &age,
                           const QString &sex, const QString &division, const QString &office,
                           int chkTime);
    // True when a row was marked.
    bool updateState(int chkTime);
    bool updateErrState(int errTime);
    void updateChkResultState(int chkTime, int panelid, const QString &panellot, int panelindex);
    void updateChkErrState(int chkTime, int panelid, const QString &panellot, int panelindex);
    void updateResultState(const QDateTime &chk);
    void updateQCState(int chkTime, const QString &discType);

    // Look-ups. When the database cannot be read a panel counts as used (not as
    // new) and *ok is set false.
    bool isPanelLotIndexDuplicate(const PanelLotIndex &lotIndex, bool *ok = nullptr);
    QString getPatientID(const QDateTime &day);
    void getChktype(const DbCondition &where, QVector<int> &ids);
    void getLot(const DbCondition &where, QStringList &lots);
    void getTestName(const DbCondition &where, QVector<QString> &names);

    // QC results. All entries of a check are stored or none.
    bool createQualityControlData(AnalyzeResult *result);
    void getQCResult(const DbCondition &where, QVector<QualityControlResult> &out);
    void getQCResult(const DbCondition &where, QVector<QCDisplayStruct> &out);
    // The rows of up to `runs` disc types that hold a row matching where, in
    // ascending disc-type order from the first after `after` (from the first
    // when null), each disc type's rows in stored order. A null disc type
    // reads as empty.
    void getQCRunsAfter(const DbCondition &where, const QVariant &after, int runs,
                        QVector<QualityControlResult> &out);
    void getQCLot(const DbCondition &where, QStringList &out);
    void getQCChktype(const DbCondition &where, QStringList &out);
    void getQCTime(const DbCondition &where, QList<QTime> &out);
    void getQualityControlData(const QString &name, const QString &lot,
                               QVector<QualityControlResult> &out);
    void getQualityControlData(const QString &name, QVector<QualityControlResult> &out);
    void getQualityControlData(const QString &name, QVector<QString> &lots);
    void getQualityControlData(QVector<QString> &names);

    // Accounts. The password is kept as a salted hash; an account read back has
    // an empty password and its stored form in passwordHash.
    enum LoginResult { LoginOk, LoginRefused, LoginDatabaseError };
    // Checks a log-in; a password still stored the old way is re-hashed on success.
    LoginResult CheckUserPassword(const QString &name, const QString &password,
                                  Struct_UserInfo *account = nullptr);
    bool GetUserInfoByUserName(const QString &name, Struct_UserInfo &out);
    QVector<Struct_UserInfo> GetAllUserInfo();
    bool AddUserInfo(const Struct_UserInfo &info);
    bool ModifyUserInfo(const Struct_UserInfo &info);
    bool DeleteUserInfo(const Struct_UserInfo &info);

    // Settings switches.
    bool GetSettingInfo(Struct_Setting &s);
    // Log-in required. When the database cannot be read the answer is true
    // (never open the instrument on a failure) and *ok is set false.
    bool GetIsOpenInfo(bool *ok = nullptr);
    bool ModifySettingInfo(const Struct_Setting &s);
    bool ModifyIsOpenInfo(const Struct_Setting &s) { return ModifySettingInfo(s); }
    bool InsertSettingInfo(Struct_Setting s);
    bool InsertIsOpenInfo(const Struct_Setting &s);

    // Critical values; updateCriticalValue replaces the table in one transaction.
    bool getCriticalValueByName(const QString &testName, CriticalValueInfo &out);
    bool getAllCriticalValue(QVector<CriticalValueInfo> &out);
    bool updateCriticalValue(const QVector<CriticalValueInfo> &list);

    void getProjectName(QMap<int, QString> &map);

private:
    friend class SqliteSession;
    SqliteInterface() = default;

    HardwareVersions hardwareVersions();
    // One writing statement: prepared, bound by bind, run (its commit on the
    // disk when it returns); logged on failure.
    bool writeRow(const QString &sql, const std::function<void(QSqlQuery &)> &bind,
                  const char *failure);
    bool insertSetting(const Struct_Setting &s, const char *failure);

    std::mutex m_connectionMutex; // adding and looking up named connections
    std::mutex m_statementMutex; // one statement sequence at a time on the file
    std::atomic<bool> m_refused {false};
    std::mutex m_schemaMutex; // outermost; held while the schema is checked
    QString m_schemaFile; // absolute path the schema was last applied to
    std::mutex m_versionMutex;
    std::function<HardwareVersions()> m_versionSource;
};

#endif // SQLITEINTERFACE_H
