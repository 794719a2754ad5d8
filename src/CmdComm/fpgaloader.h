#ifndef FPGALOADER_H
#define FPGALOADER_H

#include <QString>

class GpioPort;
class QIODevice;

// Configures the FPGA by clocking its image in through four GPIO lines
// (pin 3 starts the configuration, 4 is the clock, 5 the data, 2 is pulsed
// after the load) and checks it through the SPI test register.
// FPGA type 2 takes "Vantorial_FPGA.bit" most significant bit first, every
// other type "Vantorial_FPGA.rbf" least significant bit first.
class FpgaLoader
{
public:
    enum Pin { DonePin = 2, ConfigPin = 3, ClockPin = 4, DataPin = 5 };
    static constexpr int kChunkSize = 10240;

    explicit FpgaLoader(GpioPort *gpio);

    static QString imageName(int type);
    static QString backupName(int type);

    // Pin 3 high, low, high: the FPGA drops its configuration and waits for bits.
    bool startConfiguration();
    // The image in whole chunks; the tail of the last chunk is clocked as ones.
    bool clockImage(QIODevice &image, int type);
    // 1 s for the FPGA to settle, then the pulse on pin 2.
    bool finishConfiguration();

    // The start-up load of the image of this type from the working directory,
    // restoring the backup image when the image is missing.
    bool loadAtStartup(int type);

    // Writes 499 to the test register and expects its complement back.
    static bool test();

private:
    bool pin(int number, bool high);

    GpioPort *m_gpio;
    bool m_failed = false;
};

#endif // FPGALOADER_H
