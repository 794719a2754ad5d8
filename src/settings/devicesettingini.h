#ifndef DEVICESETTINGINI_H
#define DEVICESETTINGINI_H

#include "settingsfile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

struct Print
{
    int printtips = 0;
    int printmodel = 0;
};

struct Sound
{
    int volume = 1;
    int button = 0;
};

struct HosptialInfo
{
    QString reporttitle;
    QString phone;
    QString dealer;
};

struct PatientInfoInput
{
    int name = 1;
    int id = 1;
    int age = 1;
    int office = 1;
    int patienttype = 1;
    int identity = 0;
};

struct SampleTypeSelect
{
    int WholeBlood = 1;
    int Serum = 0;
    int Plasma = 0;
};

struct Position
{
    int mcc = 0;
    int mnc = 0;
    uint lac = 0;
    uint ci = 0;
    uint time = 0;
    QString iccid;
};

struct Sponge
{
    int year = 0;
    int month = 0;
};

struct NetLIS
{
    QString ip;
    QString port;
    int type = 0;
    int way = 0;
};

// The instrument's settings in "./Setting.ini". The launcher reads
// "Language/languagetype" and "device/deviceID" from the same file, so the
// file stays in the plain QSettings INI format. Safe to call from any thread.
class DeviceSettingIni
{
public:
    static DeviceSettingIni *Instance();
    // Where the first start reads the machine id: the database, which lives
    // above the settings; the program sets it before the first Instance().
    static void setMachineIdSource(std::function<QString()> source);

    // Opens "./Setting.ini" of the current directory, creating it with the
    // first-start values when it is missing. The program uses Instance().
    DeviceSettingIni();

    void reloadIni();
    // A whole Setting.ini sent from afar: when it parses it becomes the
    // settings and their last-good copy. The keys it leaves out keep the
    // instrument's values, as do the keys that name the instrument, decide
    // what is installed and how the launcher starts, or name a server it
    // takes programs, settings or commands from (device/deviceID, [Update],
    // [launcher], [server], Hardware/FPGA, the console broker), every key
    // that names a secret, and every key whose received value the
    // instrument cannot use. False (the settings as they were, why set when
    // given) when it does not parse or cannot be written whole.
    bool adoptReceived(const QByteArray &contents, QString *why = nullptr);
    // Tests: called at each step of adoptReceived ("merged", "placed", "copy").
    static void setAdoptStepHook(std::function<void(const char *step)> hook);
    void RestoreFac();

    // What the start found wrong with the file: restored from the copy of
    // the last save, or the sections that read as built-in values.
    struct StartNotice
    {
        bool restored = false;
        QStringList reset;
    };
    StartNotice startNotice() const;

    // A device id names files, the Bluetooth device and the records sent to
    // peers: letters, digits, "-" and "_" only, never empty.
    static bool isValidDeviceId(const QString &id);
    // Whether a key of the settings names a secret: such a key is never
    // taken from afar, nor sent there.
    static bool namesSecret(const QString &key);

    // Each setter answers whether the file holds its values; when it does
    // not, the file and what the getters read stay as they were. A setter
    // writes the fields it names over what the file holds now: every field
    // of its record, or, given the record as its caller read it, only the
    // fields that differ from that (what a screen's operator edited).
    bool setDeviceID(const QString &id);
    QString getDeviceID();
    // The host on the service LAN that the engineering screen's Ethernet test pings.
    QString getServicePingHost();
    // The engineering console's broker on the service LAN: its address as
    // the console screen offers it first, and its port.
    bool setConsoleBroker(const QString &host, int port);
    QString getConsoleBroker();
    int getConsolePort();
    bool setPrinttips(const Print &print, const Print &asRead);
    Print getPrinttips();
    bool setPrinttype(quint8 type);
    int getPrinttype();
    bool setHosptialinfo(const HosptialInfo &info);
    bool setHosptialinfo(const HosptialInfo &info, const HosptialInfo &asRead);
    HosptialInfo getHosptialinfo();
    bool setPatientInfoInput(const PatientInfoInput &input);
    PatientInfoInput getPatientInfoInput();
    bool setSampleTypeSelect(const SampleTypeSelect &select, const SampleTypeSelect &asRead);
    SampleTypeSelect getSampleTypeSelect();
    bool setLastuploaddate(const QString &date);
    QString getLastuploaddate();
    bool setUnittype(int type);
    int getUnittype();
    bool setVolume(const Sound &sound, const Sound &asRead);
    Sound getVolume();
    bool setTestmode(int mode);
    int getTestmode();
    bool setLastCalibratetime(const QString &time);
    QString getLastCalibratetime();
    bool setLanguage(int language);
    int getLanguage();
    bool setdebug(int touch);
    int getdebug();
    bool setLastTemptime(int seconds);
    int getLastTemptime();
    bool setLastrestoretime(uint seconds);
    uint getLastrestoretime();
    bool setTimeState(int state);
    int getTimeState();
    bool setRate(int rate);
    int getRate();
    bool setUpdate_soft(const QString &name);
    QString getUpdate_soft();
    bool setUpdate_h747(const QString &name);
    QString getUpdate_h747();
    bool setUpdate_FPGA(const QString &name);
    QString getUpdate_FPGA();
    bool setUpdate_softsize(int size);
    int getUpdate_softsize();
    bool setUpdate_h747size(int size);
    int getUpdate_h747size();
    bool setUpdate_FPGAsize(int size);
    int getUpdate_FPGAsize();
    bool setPosition(Position position);
    Position getPosition();
    bool setcalibratepassword(const QString &password);
    QString getcalibratepassword();
    bool setPanelTypeHelpIsNeed(int value);
    int getPanelTypeHelpIsNeed();
    bool setCheckerror(int value);
    int getCheckerror();
    bool setCheckirerr(int value);
    int getCheckirerr();
    bool setBluefilmPrompt(int value);
    int getBluefilmPrompt();
    bool setSpongetips(Sponge sponge);
    Sponge getSpongetips();
    bool setCheck0215error(int value);
    int getCheck0215error();
    bool setCheck0216error(int value);
    int getCheck0216error();
    bool setCheck0214error(int value);
    int getCheck0214error();
    bool setCheck0207error(int value);
    int getCheck0207error();
    bool setVersion(int version);
    int getVersion();
    bool setRemarks(const QString &remarks);
    QString getRemarks();
    // The maker's service address that texts and printouts name; set on the
    // instrument ([service] email), never exchanged.
    QString getServiceMail();
    bool setFPGA(int type);
    int getFPGA();
    bool setLoginUserName(const QString &name);
    QString getLoginUserName();
    bool setLastCalibrateSuccess(const QString &time);
    QString GetLastCalibrateSuccess();
    bool setNet(const NetLIS &net, const NetLIS &asRead);
    NetLIS getNet();
    // Why the LIS group as given would not serve the link (a typed one and a
    // received one are judged alike); empty when it would.
    static QString lisFault(const NetLIS &net);
    bool setEth0Param(int dhcp, int autoip, const QString &ip);
    void getEth0Setting(int &dhcp, int &autoip, QString &ip);
    bool setReboottime(int seconds);
    int getReboottime();

    // Built-in secrets; only SecretStore overrides them, never Setting.ini.
    QString getPanelCodeKey();
    QString getScramblerKey();
    QString getWebServicePassword();
    // The cloud broker's log-in; the password only from the secret store.
    QString getBrokerUser();
    QString getBrokerPassword();
    QString getRootPassword();
    QString getRestorePassword();
    QString getMarkerDigest();
    QString getServiceCodeRecipe();
    // Server addresses ("host" or "host:port"), overridable in the [server] section.
    QString getMainServer();
    QString getSecondServer();
    QString getLocalServer();

    // Set once the K+ range correction of older reference files has run.
    bool getKplusUpgraded();
    bool setKplusUpgraded(bool done);

private:
    struct Entry
    {
        const char *key;
        QVariant value;
    };

    struct Judged
    {
        QString why; // empty: the file may be taken
        QStringList lost; // keys of the copy the file lost
        QStringList missing; // sections of the first-start file it lacks
    };

    static std::vector<Entry> defaultEntries(const QString &deviceId);
    static QStringList defaultGroups();
    static QStringList copyKeys();
    static Judged judgeFile(const QStringList &have, bool parses, const QStringList &had,
                            const QVariantMap &held);
    void checkAtStart();
    // The lock, with what another writer left taken in (when it may be).
    std::unique_lock<std::mutex> lockedFresh();
    void writeDefaults(bool restore);
    bool write(std::initializer_list<Entry> entries);
    bool write(const QVariantMap &keys);
    // One key, under the lock.
    int readInt(const char *key, int defaultValue);
    uint readUInt(const char *key);
    QString readText(const char *key, const QString &defaultValue = QString());
    // One key of a record; the caller holds the lock for the whole record.
    int intAt(const char *key, int defaultValue) const;
    uint uintAt(const char *key) const;
    QString textAt(const char *key, const QString &defaultValue = QString()) const;

    void movePasswordToSecretStore();
    SettingsFile m_file;
    StartNotice m_notice;
};

#endif // DEVICESETTINGINI_H
