#include "getfactory.h"

#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "usbctl.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <cmath>

namespace {

enum class Field {
    Ir,
    Cuv,
    Xdelay,
    Ad340,
    Ad405,
    Ad450,
    Ad505,
    Ad546,
    Ad600,
    Ad630,
    Ad700,
    Ad800,
    P12v,
    N12v,
    Agnd
};

struct Member
{
    const char *key;
    Field field;
    qint64 max;
};

const Member kMembers[] = {
        {"ir", Field::Ir, 0xffff},         {"cuv", Field::Cuv, 0xffff},
        {"xdelay", Field::Xdelay, 0xffff}, {"ad340", Field::Ad340, 0xff},
        {"ad405", Field::Ad405, 0xff},     {"ad450", Field::Ad450, 0xff},
        {"ad505", Field::Ad505, 0xff},     {"ad546", Field::Ad546, 0xff},
        {"ad600", Field::Ad600, 0xff},     {"ad630", Field::Ad630, 0xff},
        {"ad700", Field::Ad700, 0xff},     {"ad800", Field::Ad800, 0xff},
        {"p12v", Field::P12v, 0xffff},     {"n12v", Field::N12v, 0xffff},
        {"agnd", Field::Agnd, 0xffff},
};

// A number (fractions rounded) or a text holding a decimal integer.
bool toInteger(const QJsonValue &value, qint64 *out)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 1e15)
            return false;
        *out = std::llround(d);
        return true;
    }
    bool ok = false;
    if (value.isString())
        *out = value.toString().toLongLong(&ok);
    return ok;
}

// Sets the field in the records and names the keys it sets.
void apply(Field field, quint16 v, McuCfg &cfg, FacInf &inf, QStringList *keys)
{
    const auto both = [&](const char *name) {
        *keys << CfgSettingIni::workingKey(name) << CfgSettingIni::factoryKey(name);
    };
    const int level = int(field) - int(Field::Ad340);
    if (level >= 0 && level < 9) {
        quint8 *const levels[9] = {&inf.wl340, &inf.wl405, &inf.wl450, &inf.wl505, &inf.wl546,
                                   &inf.wl600, &inf.wl630, &inf.wl700, &inf.wl800};
        *levels[level] = quint8(v);
        *keys << CfgSettingIni::factoryKey(CfgSettingIni::wavelengthField(level));
        return;
    }
    switch (field) {
    case Field::Ir:
        cfg.ir = inf.ir = v;
        both("ir");
        break;
    case Field::Cuv:
        cfg.cuv_t = inf.cuv_t = v;
        both("cuv_t");
        break;
    case Field::Xdelay:
        cfg.xdelay = inf.xdelay = v;
        both("xdelay");
        break;
    case Field::P12v:
        inf.p12V_threshold = v;
        *keys << CfgSettingIni::factoryKey("p12V_threshold");
        break;
    case Field::N12v:
        inf.n12V_threshold = v;
        *keys << CfgSettingIni::factoryKey("n12V_threshold");
        break;
    case Field::Agnd:
        inf.IR_threshold = v;
        *keys << CfgSettingIni::factoryKey("IR_threshold");
        break;
    default:
        break;
    }
}

} // namespace

void GetFactory()
{
    // With no disk mounted the directory is empty: ./config.bin in the working directory.
    const QString file = USBCtl::Instance()->USBname() + QStringLiteral("config.bin");
    importFactoryData(Platform::path(file), *DeviceSettingIni::Instance(),
                      *CfgSettingIni::Instance());
}

bool importFactoryData(const QString &fileName, DeviceSettingIni &settings, CfgSettingIni &optics)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    file.close();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning() << "GetFactory:" << fileName << "is not a JSON object, nothing imported";
        return false;
    }
    const QJsonObject root = doc.object();

    // Check every member first: factory data is taken whole or not at all, and
    // the device ID stays unset so that the next start tries a corrected file.
    QList<QPair<Field, quint16>> values;
    for (const Member &m : kMembers) {
        const QJsonValue value = root.value(QLatin1String(m.key));
        if (value.isUndefined())
            continue;
        qint64 v = 0;
        if (!toInteger(value, &v) || v < 0 || v > m.max) {
            qWarning() << "GetFactory:" << m.key << "=" << value.toVariant().toString()
                       << "is no value from 0 to" << m.max << ", nothing imported";
            return false;
        }
        values.append(qMakePair(m.field, quint16(v)));
    }
    const QJsonValue idValue = root.value(QLatin1String("machineid"));
    QString machineId;
    if (!idValue.isUndefined()) {
        qint64 number = 0;
        // A number is taken as its text: the id reaches file names and peers, so
        // a fraction is no id.
        if (idValue.isString())
            machineId = idValue.toString();
        else if (idValue.isDouble() && toInteger(idValue, &number)
                 && double(number) == idValue.toDouble() && number >= 0)
            machineId = QString::number(number);
        if (!DeviceSettingIni::isValidDeviceId(machineId)) {
            qWarning() << "GetFactory: machineid" << idValue.toVariant().toString().toUtf8()
                       << "is no device id, nothing imported";
            return false;
        }
    }

    McuCfg cfg;
    FacInf inf;
    QStringList keys;
    for (const auto &v : qAsConst(values))
        apply(v.first, v.second, cfg, inf, &keys);
    // The values the file names, in one write; every other value stays.
    if (!optics.setMcucfgAndFacInf(cfg, inf, keys))
        return false;
    // The identity last: the start imports while it is unset, so an import
    // cut before this point is done again whole.
    return machineId.isEmpty() || settings.setDeviceID(machineId);
}
