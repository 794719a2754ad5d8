/*
 * Reads and writes one test item as fifteen "*"-joined fields. update parses a line into typed
 * fields, and the unit is looked up by the item's name rather than read from the line. readsWhole
 * checks a line without changing any object. getSaveStr writes the fields back in the same order,
 * and getStr builds a labelled form for display. The setters check ranges only for the byte
 * fields.
 */
#include "testinfo.h"

#include "refrange/syscfg.h"

#include <QDebug>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Text that is no number reads as 0; eight-bit fields keep the low eight bits.
unsigned char toByte(const QString &text)
{
    // For example, "300" keeps 44 and "x" gives 0.
    return static_cast<unsigned char>(text.toInt() & 0xFF);
}

double toDouble(const QString &text)
{
    // The C locale always reads "." as the decimal point, whatever the system locale; text that is
    // not a number reads as 0.
    return QLocale::c().toDouble(text);
}

} // namespace

TestInfo::TestInfo(QString &line)
{
    update(line);
}

bool TestInfo::update(QString &line)
{
    // Empty fields keep their place, so indexes stay fixed, and fields past the fifteenth are
    // ignored.
    const QStringList f = line.split(QLatin1Char('*'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // A short line changes nothing and returns false.
    if (f.size() < kFieldCount)
        return false;
    m_name = f.at(0);
    m_method = toByte(f.at(1));
    m_hole = toByte(f.at(2));
    m_contHole = toByte(f.at(3));
    m_wl1 = toByte(f.at(4));
    m_wl2 = toByte(f.at(5));
    m_lowLimit = toDouble(f.at(6));
    m_highLimit = toDouble(f.at(7));
    m_k = toDouble(f.at(8));
    m_b = toDouble(f.at(9));
    // The exponents are plain ints and are not cut to eight bits.
    m_kExponent = f.at(10).toInt();
    m_bExponent = f.at(11).toInt();
    m_mode = toByte(f.at(12));
    m_tres = toDouble(f.at(13));
    m_flexRange = toDouble(f.at(14));
    // The unit comes from the system configuration by item name, so renaming an item changes its
    // unit.
    m_unit = SysCfg::Instance()->getUnit(m_name);
    return true;
}

bool TestInfo::readsWhole(const QString &line, QString *why)
{
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = QLatin1String(reason);
        return false;
    };
    const QStringList f = line.split(QLatin1Char('*'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (f.size() < kFieldCount)
        return refuse("fewer than fifteen fields");
    if (f.at(0).trimmed().isEmpty())
        return refuse("no item name");
    // toInt with ok makes text such as "x" fail the range check instead of reading as 0.
    const auto within = [&f](int i, int low, int high) {
        bool ok = false;
        const int v = f.at(i).toInt(&ok);
        return ok && v >= low && v <= high;
    };
    // Indexes 2 to 5 are hole, contrast hole, first wavelength and second wavelength; method, mode
    // and the exponents are not checked here.
    if (!within(2, 1, 29) || !within(3, 1, 29) || !within(4, 0, 9) || !within(5, 0, 9))
        return refuse("hole or wavelength out of range");
    // The limits, k, b, threshold and flex range; text that is not a number reads as 0 here, which
    // is finite.
    for (int i : {6, 7, 8, 9, 13, 14}) {
        if (!std::isfinite(toDouble(f.at(i))))
            return refuse("a limit, factor or threshold that is no finite number");
    }
    return true;
}

// Joined, never substituted: a name holding "%1" must not move the other fields.
QString TestInfo::getSaveStr() const
{
    // Decimals keep six significant digits, so 1234567 saves as "1.23457e+06" and loads back as
    // 1234570.
    const QStringList fields = {m_name,
                                QString::number(m_method),
                                QString::number(m_hole),
                                QString::number(m_contHole),
                                QString::number(m_wl1),
                                QString::number(m_wl2),
                                number(m_lowLimit),
                                number(m_highLimit),
                                number(m_k),
                                number(m_b),
                                QString::number(m_kExponent),
                                QString::number(m_bExponent),
                                QString::number(m_mode),
                                number(m_tres),
                                number(m_flexRange)};
    return fields.join(QLatin1Char('*'));
}

QString TestInfo::getStr() const
{
    // The fields are joined with "|" behind fixed labels, the unit follows the upper limit, and
    // both exponents are placed through arg.
    return Name() + "|" + Method() + QStringLiteral("|检测:") + Hole() + QStringLiteral("|对比:")
            + ContHole() + QStringLiteral("|λ1:") + Wl1() + QStringLiteral("|λ2:") + Wl2() + "|y=x*"
            + FAC_K() + "+" + FAC_B() + QStringLiteral("|%1").arg(FAC_K_Exponent())
            + QStringLiteral("|%1").arg(FAC_B_Exponent()) + QStringLiteral("|报告范围:") + Llimit()
            + "-" + Ulimit() + Runit() + QStringLiteral("|终点类型:") + Mode()
            + QStringLiteral("|阈值:") + Tres() + QStringLiteral("|范围:") + FlexRange();
}

QString TestInfo::Wl1() const
{
    return wavelengthName(m_wl1);
}

QString TestInfo::Wl2() const
{
    return wavelengthName(m_wl2);
}

QString TestInfo::wavelengthName(int index)
{
    static const char *const names[] = {"340nm", "405nm", "450nm", "505nm", "546nm",
                                        "600nm", "630nm", "700nm", "800nm", "WHT"};
    // An index outside 0..9 gives an empty name instead of reading past the table.
    return index >= 0 && index <= 9 ? QString::fromLatin1(names[index]) : QString();
}

bool TestInfo::setName(const QString &name)
{
    m_name = name;
    return true;
}

bool TestInfo::setMethod(unsigned char method)
{
    // Only 0 and 1 are accepted; a refused value leaves the old one and returns false.
    if (method > 1)
        return false;
    m_method = method;
    return true;
}

bool TestInfo::setMode(unsigned char mode)
{
    if (mode > 1)
        return false;
    m_mode = mode;
    return true;
}

bool TestInfo::setHole(unsigned char hole)
{
    // Values above 29 are refused and the field keeps its value; setContHole and the wavelength
    // setters, with a bound of 9, follow the same rule.
    if (hole > 29)
        return false;
    m_hole = hole;
    return true;
}

bool TestInfo::setContHole(unsigned char hole)
{
    if (hole > 29)
        return false;
    m_contHole = hole;
    return true;
}

bool TestInfo::setWl1(unsigned char wl)
{
    if (wl > 9)
        return false;
    m_wl1 = wl;
    return true;
}

bool TestInfo::setWl2(unsigned char wl)
{
    if (wl > 9)
        return false;
    m_wl2 = wl;
    return true;
}

bool TestInfo::setLlimit(double value)
{
    // The setters for decimals and exponents take any value and always return true.
    m_lowLimit = value;
    return true;
}

bool TestInfo::setUlimit(double value)
{
    m_highLimit = value;
    return true;
}

bool TestInfo::setK(double value)
{
    m_k = value;
    return true;
}

bool TestInfo::setB(double value)
{
    m_b = value;
    return true;
}

bool TestInfo::setKexponent(int value)
{
    m_kExponent = value;
    return true;
}

bool TestInfo::setBexponent(int value)
{
    m_bExponent = value;
    return true;
}

bool TestInfo::setTres(double value)
{
    m_tres = value;
    return true;
}

bool TestInfo::setFlexRange(double value)
{
    m_flexRange = value;
    return true;
}

bool TestInfo::isFactorItem() const
{
    // Exactly these four names, compared case-sensitively.
    return m_name == QLatin1String("TBIL1") || m_name == QLatin1String("TBIL2")
            || m_name == QLatin1String("DBIL1") || m_name == QLatin1String("DBIL2");
}
