#include "data/panelcatalog.h"
#include "panellabel.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "siminstrument.h"
#include "simsample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

namespace {

// Every panel gets a serial of its own, kept in the root, since the
// instrument refuses a panel whose id, lot and serial it has seen before.
int nextSerial()
{
    const QString file = Platform::path(QStringLiteral("/var/lib/k7sim/panel-serial"));
    QFile in(file);
    int serial = 0;
    if (in.open(QIODevice::ReadOnly))
        serial = in.readAll().trimmed().toInt();
    serial = serial % 262143 + 1;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QByteArray::number(serial));
        out.commit();
    }
    return serial;
}

} // namespace

// "panel <id or project> [wholeblood] [ITEM=concentration ...]": a catalogue
// panel holding a sample goes into the drawer, and the scan engine reads its
// code on every trigger from now on. Items not named read the middle of
// their linear range (end points) or a tenth into it (rates).
QString SimInstrument::loadPanel(const QStringList &args)
{
    if (args.isEmpty())
        return QStringLiteral("error panel needs a kind: a panel id or project name");
    bool isId = false;
    const int id = args.first().toInt(&isId);
    const PanelCatalog::Entry *entry = nullptr;
    for (const PanelCatalog::Entry &e : PanelCatalog::entries()) {
        if (isId ? e.id == id : args.first() == QLatin1String(e.projectName))
            entry = &e;
    }
    if (!entry)
        return QStringLiteral("error no catalogue panel \"%1\"").arg(args.first());
    bool wholeBlood = false;
    QHash<QString, double> given;
    for (const QString &arg : args.mid(1)) {
        if (arg == QLatin1String("wholeblood")) {
            wholeBlood = true;
            continue;
        }
        bool ok = false;
        const double c = arg.section(QLatin1Char('='), 1).toDouble(&ok);
        if (!arg.contains(QLatin1Char('=')) || !ok)
            return QStringLiteral("error \"%1\" is not ITEM=concentration").arg(arg);
        given.insert(arg.section(QLatin1Char('='), 0, 0), c);
    }
    PanelCatalog::initResources();
    const QVector<SimSampleAbsorbance::Item> items = SimSampleAbsorbance::projectItems(
            QString::fromLatin1(entry->projectName), wholeBlood);
    if (items.isEmpty())
        return QStringLiteral("error no project file for \"%1\"").arg(entry->projectName);
    if (items.size() > 63)
        return QStringLiteral("error too many items for one code");
    SimModel *engine = model(QStringLiteral("scanEngine"));
    if (!engine || !m_started.contains(engine))
        return QStringLiteral("error no scan engine plugged in");

    PanelLabel::Fields label;
    label.panelId = entry->id;
    QStringList unknown = given.keys();
    for (const SimSampleAbsorbance::Item &item : items) {
        PanelLabel::Record r;
        r.method = item.method;
        r.hole = item.hole;
        r.contHole = item.contHole;
        r.wl1 = item.wl1;
        r.wl2 = item.wl2;
        r.k = PanelLabel::carried(item.k);
        r.b = PanelLabel::carried(item.b);
        label.records.append(r);
        unknown.removeAll(item.name);
    }
    if (!unknown.isEmpty())
        return QStringLiteral("error %1 has no item %2")
                .arg(QLatin1String(entry->projectName), unknown.join(QLatin1Char(',')));
    // The sample is made with the factors the label carries, so that the
    // run turns its absorbance back into the concentrations asked for.
    const QJsonObject sample = SimSampleAbsorbance::panelSample(
            QString::fromLatin1(entry->projectName), wholeBlood, given, PanelLabel::carried);
    label.serial = nextSerial();
    label.lotNN = 1 + label.serial % 63;
    label.lotDate = Clock::currentDateTime().date().addMonths(-1);

    QString answer = deliver(QStringLiteral("fpga"),
                             {{QStringLiteral("event"), QStringLiteral("panel-in")},
                              {QStringLiteral("sample"), sample}});
    if (answer != QLatin1String("ok"))
        return answer;
    const QByteArray code = PanelLabel::frame(label);
    answer = deliver(QStringLiteral("scanEngine"),
                     {{QStringLiteral("event"), QStringLiteral("reads")},
                      {QStringLiteral("text"), QString::fromLatin1(code)}});
    if (answer != QLatin1String("ok"))
        return answer;
    const int lot = (label.lotDate.year() % 100 * 100 + label.lotDate.month()) * 100 + label.lotNN;
    return QStringLiteral("ok panel %1 lot %2 serial %3").arg(entry->id).arg(lot).arg(label.serial);
}
