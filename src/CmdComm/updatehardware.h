#ifndef UPDATEHARDWARE_H
#define UPDATEHARDWARE_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

class Comdata;

// One row of the 747 board's firmware image: 2048 consecutive byte addresses,
// each slot 0x00 to 0xFF once written and 0xFFFF while empty.
class mem_cMemRow
{
public:
    enum eType { Program = 0, EEPROM = 1, Config = 2 };
    static constexpr int kRowBytes = 2048;
    static constexpr int kRowSize = 1024; // words

    mem_cMemRow(eType type, quint32 base, int index);

    // Stores the byte spelled by the two hex digits at text when address is in
    // this row; false (and nothing changed) otherwise.
    bool InsertData(quint32 address, const QString &text);
    quint16 getData(int i) const { return m_data.at(i); }
    quint32 getAddress() const { return m_address; }
    bool isEmpty() const { return m_empty; }
    bool contains(quint32 address) const
    {
        return address >= m_address && address - m_address < quint32(kRowBytes);
    }
    eType type() const { return m_type; }

private:
    eType m_type;
    quint32 m_address;
    bool m_empty = true;
    QVector<quint16> m_data;
};

// Downloads "Vantorial_747.hex" into the 747 board through its boot loader,
// one step per poll of the caller: Update747() once, then getfinsh() every
// 100 ms until it answers something other than "reset". Also loads the FPGA
// image after an FPGA update.
class UpdateHardWare : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRows = 105;
    static constexpr int kSilentPolls = 300;

    static UpdateHardWare *Instance();
    explicit UpdateHardWare(Comdata *link, QObject *parent = nullptr);

    void Update747();
    // Parses and checks the whole image; false when it cannot be opened, is
    // damaged, holds records after its end record or no data for any row
    // (then the row table stays empty and nothing may be sent). Bytes outside
    // every row are logged and skipped.
    bool readfile();
    QString getfinsh();
    void sendupdate();
    void getdata();
    void setdata();
    void Init_747();
    static QByteArray getverification(const QByteArray &list);
    static QByteArray getframe(const QByteArray &list);

    static QByteArray closingFrame();

    // The GPIO driver's argument: the pin number, bit 31 set when high is non-zero.
    static int Getval(int high, int pin);
    // Loads the FPGA image of the fitted type after an update. The
    // configuration is started before the image is opened: a missing image
    // leaves the FPGA unconfigured until the next load.
    bool UpdateFPGA();
    const QVector<mem_cMemRow> &rows() const { return m_rows; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

public slots:
    void sendnext();
    void sendagain();
    void sendhand();

private:
    void release();
    QByteArray rowFrame();
    bool loadRowIfUsed();

    QString m_status = QStringLiteral("reset");
    Comdata *m_link;
    QString m_fileName = QStringLiteral("Vantorial_747.hex");
    int m_phase = 0;
    int m_handCount = 0;
    int m_rowIndex = 0;
    int m_pollCount = 0;
    int m_emptyCount = 0;
    quint32 m_wordAddress = 0;
    QVector<quint16> m_rowData;
    QByteArray m_request;
    QByteArray m_handshake;
    QByteArray m_frame;
    QVector<mem_cMemRow> m_rows;
    bool m_refused = false; // image missing or damaged: the next poll fails at once
};

#endif // UPDATEHARDWARE_H
