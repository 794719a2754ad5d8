#ifndef GPIOPORT_H
#define GPIOPORT_H

// The board's GPIO driver /dev/gpio: one request per pin change, the argument
// holding the pin number with bit 31 set for high. The host build sends that
// argument, 4 bytes little-endian, to the simulator's socket at the same path
// (many changes: their arguments back to back).
class GpioPort
{
public:
    virtual ~GpioPort() = default;

    virtual bool setPin(int pin, bool high) = 0;

    struct Change
    {
        int pin;
        bool high;
    };
    // The changes in order, as setPin would make them one by one; the host
    // build sends them in one write. False when one failed (those after it
    // may not have been made).
    virtual bool setPins(const Change *changes, int count);

    static GpioPort *instance();
    static void setInstance(GpioPort *port); // tests; nullptr restores the real one
};

#endif // GPIOPORT_H
