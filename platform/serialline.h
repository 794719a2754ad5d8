#ifndef SERIALLINE_H
#define SERIALLINE_H

#include <QString>

#include <atomic>

// A serial device opened by its device path under the root (on a host build
// the simulator's pseudo-terminal), raw 8N1 without flow control, never
// blocking. Time-outs are instrument milliseconds on the platform clock.
// isOpen() may be asked from any thread; the owner keeps reads and writes
// from meeting a close.
class SerialLine
{
public:
    explicit SerialLine(const QString &devicePath);
    ~SerialLine();
    SerialLine(const SerialLine &) = delete;
    SerialLine &operator=(const SerialLine &) = delete;

    // Opens the line afresh at baudRate (1200 to 921600). False when the
    // device is missing, is no terminal, or the rate is not one of its rates.
    bool open(int baudRate);
    void close();
    bool isOpen() const { return m_fd.load() >= 0; }
    QString devicePath() const { return m_devicePath; }

    // Drops what arrived before the caller was ready for it.
    void discardInput();
    // DTR and RTS on, which some adapters take their power from. False on a
    // line without modem lines, such as a pseudo-terminal.
    bool raiseModemLines();

    // What the line holds now, up to maxSize bytes: the bytes read, 0 when
    // nothing is there, -1 when the line is closed or failed.
    qint64 read(char *data, qint64 maxSize);
    // Writes all size bytes, waiting up to timeoutMs while the line is full
    // (0 writes what fits now): the bytes written, -1 when the line is closed.
    qint64 write(const char *data, qint64 size, int timeoutMs);
    // True when bytes are there to read within timeoutMs.
    bool waitForReadable(int timeoutMs);

private:
    const QString m_devicePath;
    std::atomic<int> m_fd {-1};
};

#endif // SERIALLINE_H
