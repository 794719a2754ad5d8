#ifndef IQCERRTYPE_H
#define IQCERRTYPE_H

#include <QtGlobal>

#include <atomic>

// The fault bits of one panel run. The run thread, the motor and temperature
// monitors and the progress screen's poll all touch them, so every change is
// one atomic operation.
class iQCERRType
{
public:
    iQCERRType(quint32 bits = 0)
        : m_bits(bits)
    { }
    iQCERRType(const iQCERRType &other)
        : m_bits(other.value())
    { }
    iQCERRType &operator=(const iQCERRType &other)
    {
        m_bits.store(other.value());
        return *this;
    }

    quint32 value() const { return m_bits.load(); }
    void set(quint32 bits) { m_bits.fetch_or(bits); }
    void clear(quint32 bits) { m_bits.fetch_and(~bits); }
    bool any(quint32 bits) const { return (value() & bits) != 0; }

private:
    std::atomic<quint32> m_bits;
};

// What each bit stands for; the code shown for it is in the run fault table.
namespace IqcBit {
enum : quint32 {
    Icterus = 0x00000001,
    Hemolysis = 0x00000002,
    Turbidity = 0x00000004,
    SerumIndices = Icterus | Hemolysis | Turbidity,
    Sample02081 = 0x00000008,
    Diluent0209 = 0x00000010,
    Analyte0210 = 0x00000020,
    Mixing0211 = 0x00000040,
    Diluent0233 = 0x00000080,
    RefLow0215 = 0x00000100,
    RefHigh0216 = 0x00000200,
    Leak0214 = 0x00000400,
    TempBelow36 = 0x00000800,
    TempBelow34 = 0x00001000,
    TempAbove40 = 0x00002000,
    Reserved0235 = 0x00004000,
    Leak02141 = 0x00010000,
    Hemolysis0231 = 0x00020000,
    Turbidity0232 = 0x00040000,
    TempAbove38 = 0x00080000,
    DiscSpeed0206 = 0x00100000,
    Hole0234 = 0x00200000,
    Sample02082 = 0x00400000,
    Reserved0236 = 0x01000000,
    Critical0239 = 0x04000000,
    Serum0237 = 0x10000000,
    BelowRange0238 = 0x20000000,
    TempMonitor02135 = 0x40000000,
    PanelMix0207 = 0x80000000
};
} // namespace IqcBit

#endif // IQCERRTYPE_H
