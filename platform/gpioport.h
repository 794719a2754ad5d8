#ifndef GPIOPORT_H
#define GPIOPORT_H

// The board's GPIO driver /dev/gpio: one request per pin change, the argument
// holding the pin number with bit 31 set for high. The host build sends that
// argument, 4 bytes little-endian, to the simulator's socket at the same path.
class GpioPort
{
public:
    virtual ~GpioPort() = default;

    virtual bool setPin(int pin, bool high) = 0;

    static GpioPort *instance();
    static void setInstance(GpioPort *port); // tests; nullptr restores the real one
};

#endif // GPIOPORT_H
