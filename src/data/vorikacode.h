#ifndef VORIKACODE_H
#define VORIKACODE_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <mutex>

// One per-item correction of a panel code: optical layout and lot factors.
struct CorrectInfo
{
    QString name; // empty as decoded; records are matched to items by position
    int method = 0;
    int hole = 0;
    int contHole = 0;
    int wl1 = 0;
    int wl2 = 0;
    double k = 0.0;
    double b = 0.0;
};

// The fields of one decoded panel code.
struct PanelCodeFields
{
    QString lotDate; // "yyMMdd", empty when not decoded or not a valid date
    int panelId = 0;
    int lotNumber = 0; // yyMM * 100 + NN
    int panelSerial = 0;
    bool decoded = false;
    int diluentFlag = 0;
    int minSoftVersion = 0;
    int auxCode = 0;
    QVector<CorrectInfo> corrections;
    QString markText;
    int mixSelector = 0;
    int spareSelector = 0;
    int helpVariant = 0;
};

// The process-wide decoder of printed panel codes. Reader threads decode,
// the GUI reads; snapshot() gives a consistent copy across threads.
class VorikaCode : public PanelCodeFields
{
public:
    static constexpr int kOldCodeLength = 174;
    static constexpr int kNewHeaderLength = 19;
    static constexpr int kRecordLength = 8;

    static VorikaCode *Instance();

    bool checkCode_QR(QByteArray &text);
    bool checkNewCode_QR(QByteArray text);
    bool setCodes_QR(QByteArray &text);
    bool setNewCodes_QR(QByteArray text);
    CorrectInfo getcinf_QR(QByteArray record);
    static bool IsNeedChangeCon(int panelId, int lotNumber);
    void clearInfo();

    PanelCodeFields snapshot() const;

private:
    VorikaCode() = default;
    void commit(const PanelCodeFields &fields);

    mutable std::mutex m_mutex;
};

#endif // VORIKACODE_H
