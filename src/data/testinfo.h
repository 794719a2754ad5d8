#ifndef TESTINFO_H
#define TESTINFO_H

#include <QString>

// One test item of a panel project: what is measured where, and how it is reported.
// Stored in project files as fifteen "*"-joined fields.
class TestInfo
{
public:
    static constexpr int kFieldCount = 15;

    TestInfo() = default;
    explicit TestInfo(QString &line);

    bool update(QString &line);
    // Whether an item line of a project file reads whole: all fifteen
    // fields, a name, hole and contrast hole in 1..29 and wavelengths in the
    // table (packed into the hole table other values land in the wrong
    // bits), and finite decimals (a limit of inf or nan never saves and
    // loads back as itself). Why not, in *why.
    static bool readsWhole(const QString &line, QString *why = nullptr);
    QString getSaveStr() const;
    QString getStr() const;

    QString Name() const { return m_name; }
    QString Method() const { return QString::number(m_method); }
    QString Hole() const { return QString::number(m_hole); }
    QString ContHole() const { return QString::number(m_contHole); }
    QString Mode() const { return QString::number(m_mode); }
    QString FAC_K_Exponent() const { return QString::number(m_kExponent); }
    QString FAC_B_Exponent() const { return QString::number(m_bExponent); }
    QString Wl1() const;
    QString Wl2() const;
    QString FAC_K() const { return number(m_k); }
    QString FAC_B() const { return number(m_b); }
    QString Tres() const { return number(m_tres); }
    QString FlexRange() const { return number(m_flexRange); }
    QString Llimit() const { return number(m_lowLimit); }
    QString Ulimit() const { return number(m_highLimit); }
    QString Runit() const { return m_unit; }
    QString runit() const { return m_unit; }

    // The items that only carry factors for TBIL and DBIL: never measured.
    bool isFactorItem() const;

    unsigned char method() const { return m_method; }
    unsigned char hole() const { return m_hole; }
    unsigned char conthole() const { return m_contHole; }
    unsigned char wl1() const { return m_wl1; }
    unsigned char wl2() const { return m_wl2; }
    unsigned char mode() const { return m_mode; }
    double fac_k() const { return m_k; }
    double fac_b() const { return m_b; }
    double tres() const { return m_tres; }
    double flexrange() const { return m_flexRange; }
    double llimit() const { return m_lowLimit; }
    double ulimit() const { return m_highLimit; }
    int fac_k_exponent() const { return m_kExponent; }
    int fac_b_exponent() const { return m_bExponent; }

    bool setName(const QString &name);
    bool setMethod(unsigned char method);
    bool setMode(unsigned char mode);
    bool setHole(unsigned char hole);
    bool setContHole(unsigned char hole);
    bool setWl1(unsigned char wl);
    bool setWl2(unsigned char wl);
    bool setLlimit(double value);
    bool setUlimit(double value);
    bool setK(double value);
    bool setB(double value);
    bool setKexponent(int value);
    bool setBexponent(int value);
    bool setTres(double value);
    bool setFlexRange(double value);

    // Wavelength name of an index: "340nm".."800nm", "WHT" for 9, "" otherwise.
    static QString wavelengthName(int index);

private:
    static QString number(double value) { return QString::number(value, 'g', 6); }

    QString m_name;
    unsigned char m_method = 0;
    unsigned char m_hole = 0;
    unsigned char m_contHole = 29;
    unsigned char m_wl1 = 0;
    unsigned char m_wl2 = 0;
    double m_lowLimit = 0.0;
    double m_highLimit = 0.0;
    QString m_unit;
    double m_k = 1.0;
    double m_b = 0.0;
    int m_kExponent = 0;
    int m_bExponent = 0;
    unsigned char m_mode = 0;
    double m_tres = 0.0;
    double m_flexRange = 0.01;
};

#endif // TESTINFO_H
