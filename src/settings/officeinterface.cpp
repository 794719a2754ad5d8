#include "officeinterface.h"

#include "damagedfile.h"
#include "durablefile.h"
#include "logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString officeFile()
{
    return QStringLiteral("./office.json");
}
} // namespace

OfficeInterface *OfficeInterface::Instance()
{
    static OfficeInterface *const instance = new OfficeInterface;
    return instance;
}

OfficeInterface::OfficeInterface()
    : m_refused(officeFile())
{
    reload();
}

void OfficeInterface::reload()
{
    m_officeList.clear();
    m_refused.clear();
    if (!QFile::exists(officeFile()))
        GenerateOfficefile();
    if (loadfromOfficefile())
        return;
    QFile file(officeFile());
    const QString why = file.open(QIODevice::ReadOnly) ? parseList(file.readAll())
                                                       : QStringLiteral("it cannot be read");
    file.close();
    qCWarning(lcUi) << "office list damaged:" << why;
    // The operator's own list is not thrown away unseen: the defaults take
    // its place once a copy stays for service, and serve from memory until then.
    m_refused.refused();
    if (m_refused.mayWrite())
        GenerateOfficefile();
    else
        m_officeList = defaultList();
}

QString OfficeInterface::startNotice() const
{
    return m_refused.notice(
            QCoreApplication::translate("OfficeInterface",
                                        "科室文件已损坏，已恢复默认科室；原文件保存为%1"),
            QCoreApplication::translate("OfficeInterface", "科室文件已损坏，已恢复默认科室"));
}

QList<QVariant> OfficeInterface::defaultList()
{
    QList<QVariant> list;
    for (const QString &name : defaultOffices())
        list << name;
    return list;
}

QStringList OfficeInterface::defaultOffices()
{
    // Translated at the moment the file is written: the file keeps the names
    // of the interface language of that moment.
    return {QObject::tr("肛肠科"),   QObject::tr("心血管内科"), QObject::tr("急诊科"),
            QObject::tr("ICU"),      QObject::tr("消化内科"),   QObject::tr("肿瘤内科"),
            QObject::tr("神经内科"), QObject::tr("肿瘤外科"),   QObject::tr("普外科"),
            QObject::tr("骨科"),     QObject::tr("神经外科"),   QObject::tr("产科"),
            QObject::tr("妇科"),     QObject::tr("儿科"),       QObject::tr("外科"),
            QObject::tr("内科")};
}

bool OfficeInterface::loadfromOfficefile()
{
    QFile file(officeFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_officeList.clear();
    const QByteArray text = file.readAll();
    file.close();
    return parseList(text, &m_officeList).isEmpty();
}

QString OfficeInterface::parseList(const QByteArray &text, QList<QVariant> *names)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("office list is no JSON: ") + error.errorString();
    // Only names are offices: anything else in the list is refused, and a file
    // that holds no list is damage, not "no offices".
    if (!doc.isArray())
        return QStringLiteral("office list is not a JSON array");
    const QJsonArray array = doc.array();
    QList<QVariant> taken;
    for (const QJsonValue &value : array) {
        if (!value.isString() || value.toString().trimmed().isEmpty()) {
            qCWarning(lcUi) << "office entry refused:" << value;
            continue;
        }
        taken << value.toString();
    }
    if (!array.isEmpty() && taken.isEmpty())
        return QStringLiteral("office list holds no names");
    if (names)
        *names = taken;
    return QString();
}

// The whole list through the durable write, read back as the start reads it:
// a power cut or a full disk leaves the old list or the new one.
bool OfficeInterface::writeList(const QList<QVariant> &list)
{
    QString why = QStringLiteral("its damaged bytes cannot be kept aside");
    bool placed = false;
    const bool saved = m_refused.mayWrite()
            && DurableFile::replace(officeFile(),
                                    QJsonDocument(QJsonArray::fromVariantList(list)).toJson(),
                                    DurableFile::judgingBytes(
                                            [](const QByteArray &text) { return parseList(text); }),
                                    &why, 0644, &placed);
    if (!saved)
        DurableFile::sayRefused("office list", officeFile(), why, placed, lcUi);
    if (saved || placed)
        m_officeList = list;
    return saved;
}

bool OfficeInterface::GenerateOfficefile()
{
    return writeList(defaultList());
}

bool OfficeInterface::addoffice(const QString &name)
{
    if (m_officeList.contains(QVariant(name)))
        return false;
    QList<QVariant> list = m_officeList;
    list.prepend(name);
    return writeList(list);
}

bool OfficeInterface::deleteoffice(const QString &name)
{
    QList<QVariant> list = m_officeList;
    const int at = list.indexOf(QVariant(name));
    if (at < 0)
        return false;
    list.removeAt(at);
    return writeList(list);
}
