#ifndef FPGAMODEL_H
#define FPGAMODEL_H

#include "simmodel.h"
#include "simphotometer.h"
#include "simwordsocket.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QVector>

#include <memory>
#include <mutex>
#include <optional>

// The FPGA behind /dev/spidev3.0 and its configuration lines on /dev/gpio,
// with the photometer it samples. Until a valid image of the fitted type has
// come in over the GPIO lines it answers every SPI word with 00 00 00 00 and
// ignores writes. Scenario section "fpga" and its faults: see sim/README.md.
// Both sockets are answered from a thread of their own; m_lock guards the
// model's state between that thread and the model's own.
class FpgaModel : public SimModel
{
    Q_OBJECT
public:
    explicit FpgaModel(QObject *parent = nullptr);
    ~FpgaModel() override;

    QString section() const override { return QStringLiteral("fpga"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    void setAbsorbanceSource(std::unique_ptr<SimAbsorbanceSource> source);

    // Takes in pending pin changes first, as an SPI word does.
    QJsonObject state();
    // The register writes received (kind 0x00 words), oldest first; the
    // last kWriteLog of them.
    static constexpr int kWriteLog = 20000;
    QVector<quint32> writes();

private:
    // One SPI word in, the word clocked back out (under m_lock).
    quint32 transfer(quint32 word);
    // One GPIO request argument (pin, bit 31 high; under m_lock).
    void gpio(quint32 argument);

    struct Flash
    {
        quint8 hole;
        quint8 main;
        quint8 secondary;
        quint16 dark[2];
        quint16 peak[2];
    };
    struct FlashFault
    {
        quint16 value = 0; // 0 or 65535
        int channel = -1; // 1, 2, 0 for both; -1 no fault
    };

    void write(uchar reg, quint16 value);
    quint16 read(uchar reg);
    quint16 positioning(int index) const;
    bool inDarkWindow() const;
    void startRun();
    void stopRun();
    qint64 now() const;
    void advance();
    int flashesDue(qint64 at) const;
    // When the flash of this index in the run is due (flashesDue's schedule).
    qint64 scheduledAt(int index) const;
    void fire(int index);
    quint16 sample(int adChannel, quint16 address);
    void finishLoad();
    void drainGpio();
    void installImages() const;

    std::mutex m_lock;
    std::unique_ptr<SimWordSocket> m_spi;
    std::unique_ptr<SimWordSocket> m_gpio;
    SimWordServer m_server {m_lock};
    SimPhotometer m_photometer;

    // Configuration.
    int m_type = 1;
    bool m_configured = false;
    bool m_receiving = false;
    QHash<int, bool> m_pins;
    // The Bluetooth module's reset line shares the GPIO driver: its levels in order.
    static constexpr int kModuleResetPin = 10;
    QList<int> m_moduleReset;
    QByteArray m_received; // bytes rebuilt from the data line, in the fitted bit order
    qint64 m_bitCount = 0;
    QByteArray m_loadedImage; // the last image accepted

    // Registers.
    quint16 m_regs[256] = {};
    quint8 m_version[2] = {2, 27};
    // A clean window: the correction reads inside 600..700 once converted.
    quint16 m_zero[2] = {8125, 100};
    // Positioning values that follow the IR level (register 0x6A): the zero
    // point rises by slope raw counts per level step from offset; the second
    // value is the zero point over ratio. Off while ratio is 0.
    double m_zeroOffset = 0.0;
    double m_zeroSlope = 0.0;
    double m_zeroRatio = 0.0;
    // Flash delays (register 0x24) at which a rotor-synchronised flash of
    // hole 28 falls on the disc's dark spoke: first and last delay of each.
    QVector<QPair<int, int>> m_darkWindows;
    QVector<quint16> m_location; // what 0x80 latches into 0x81..0xBC
    QVector<quint16> m_latched;
    bool m_armed = false;
    bool m_panelLatch = false;
    int m_beeps = 0;
    QVector<quint32> m_table = QVector<quint32>(256, 0); // hole << 8 | channels
    QVector<quint32> m_writes;

    // The run under way.
    int m_runMode = -1; // register 0x11 at the start; -1 none
    int m_runEntries = 0;
    QVector<quint32> m_runTable;
    qint64 m_runStart = 0;
    QVector<Flash> m_flashes;
    bool m_stalled = false;
    qint64 m_stalledAt = 0;
    QHash<int, FlashFault> m_flashFaults; // by flash index of the run
    qint64 m_startedAt = 0;
    double m_lampJitter = 0.0; // relative flash-to-flash swing of the main light
    int m_wireDelayUs = 0; // real time before each SPI answer
    qint64 m_flashCount = 0; // flashes since start, for the swing

    // A cuvette at position 5: its absorbance per light channel (0..9),
    // read by a forced flash of hole 5 while no disc is in.
    std::optional<QVector<double>> m_cuvette;
    static constexpr int kCuvetteHole = 5;
    void setCuvette(const QJsonValue &value);

    int m_slotMs = 10;
    int m_cycleMs = 4000;
    int m_gapMs = 5;
};

#endif // FPGAMODEL_H
