/*
 * Stands in for the cloud server over a local MQTT broker. start connects a client that listens on
 * the server topic, and onMessage decodes each request and publishes the matching reply on the
 * sender's own client id. Requests for update versions are answered from package names in a folder
 * chosen by packagePaths. Uploaded files are written through keep under the platform root.
 * configure, shared by start and the "set" event, only changes the fields present.
 */
#include "cloudmodel.h"

#include "platform/platformroot.h"
#include "simmqttclient.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QVersionNumber>

namespace {
const QString kServerTopic = QStringLiteral("orbexa_mqtt_server");
// Words kept for "cloud received" while nobody asks (a run of hours).
constexpr int kCloudWordsKept = 1000;

// The five fields of a package name, empty when the name has another form.
QStringList cloudPackageFields(const QString &fileName)
{
    // For example "A_B_C_1.2_x.7z" gives five fields; a name with another count of parts or an
    // empty fifth part gives none.
    if (!fileName.endsWith(QLatin1String(".7z")))
        return {};
    const QStringList parts = fileName.chopped(3).split(QLatin1Char('_'));
    return parts.size() == 5 && !parts.at(4).isEmpty() ? parts : QStringList();
}

QJsonObject cloudJson(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

qint32 cloudInt(const QJsonObject &o, const char *key)
{
    // Read through a variant so whole numbers stored as doubles convert; the result is then cut to
    // 32 bits.
    return qint32(o.value(QLatin1String(key)).toVariant().toLongLong());
}
} // namespace

bool CloudModel::start(const QJsonObject &section, QString *error)
{
    Q_UNUSED(error)
    if (section.isEmpty())
        return true; // no cloud in this scenario
    configure(section);
    quint16 port = quint16(section.value(QStringLiteral("port")).toInt(0));
    // Without a port in the section, an environment variable supplies it; with neither, the model
    // stays idle and start still succeeds.
    if (!port)
        port = quint16(qEnvironmentVariableIntValue("VK7_MQTT_PORT"));
    if (!port)
        return true; // no broker to stand behind
    m_client = new SimMqttClient(this);
    m_client->setCredentials(section.value(QStringLiteral("user")).toString(),
                             section.value(QStringLiteral("password")).toString());
    connect(m_client, &SimMqttClient::received, this,
            [this](const QString &, const QByteArray &payload) { onMessage(payload); });
    // The client id carries the process id so that two simulator processes do not share one.
    m_client->start(QStringLiteral("127.0.0.1"), port,
                    QStringLiteral("k7sim_cloud_%1").arg(QCoreApplication::applicationPid()),
                    {kServerTopic});
    return true;
}

void CloudModel::stop()
{
    if (m_client)
        m_client->stop();
}

void CloudModel::configure(const QJsonObject &fields)
{
    if (fields.contains(QStringLiteral("packages"))) {
        m_packages = fields.value(QStringLiteral("packages")).toString();
        if (!m_packages.isEmpty() && !QDir::isAbsolutePath(m_packages))
            m_packages = Platform::path(QStringLiteral("/") + m_packages);
    }
    if (fields.contains(QStringLiteral("offerAtSessionStart")))
        m_offerAtSessionStart = fields.value(QStringLiteral("offerAtSessionStart")).toBool(true);
    if (fields.contains(QStringLiteral("silent")))
        m_silent = fields.value(QStringLiteral("silent")).toBool();
}

void CloudModel::event(const QJsonObject &event)
{
    if (event.value(QStringLiteral("event")).toString() == QLatin1String("set"))
        configure(event);
}

bool CloudModel::command(const QString &line, QString *answer)
{
    const QString l = line.trimmed();
    if (l == QLatin1String("cloud received")) {
        *answer = m_received.join(QLatin1Char(' '));
        m_received.clear();
        return true;
    }
    if (l == QLatin1String("cloud connected")) {
        *answer = m_client && m_client->isConnected() ? QStringLiteral("yes")
                                                      : QStringLiteral("no");
        return true;
    }
    return false;
}

void CloudModel::answer(const QString &clientId, const QString &word,
                        const std::function<void(QDataStream &)> &fields)
{
    // Without a client id there is no topic to publish the reply on.
    if (clientId.isEmpty())
        return;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // Both directions use the Qt 4.8 stream format, so requests and replies have to keep to it.
    out.setVersion(QDataStream::Qt_4_8);
    out << word;
    if (fields)
        fields(out);
    m_client->publish(clientId, payload);
}

void CloudModel::onMessage(const QByteArray &payload)
{
    if (m_silent)
        return;
    if (payload.startsWith("CMD_DISCONNECT")) { // the last will: plain text
        m_received << QStringLiteral("CMD_DISCONNECT");
        return;
    }
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_4_8);
    QString word;
    QString clientId;
    in >> word >> clientId;
    if (word.isEmpty())
        return;
    m_received << word;
    // Keeps at most 1000 words by dropping the oldest.
    if (m_received.size() > kCloudWordsKept)
        m_received.removeFirst();

    if (word == QLatin1String("CMD_LOGINPSD")) {
        // Marks a fresh login, so the next version request from that client counts as automatic.
        m_sessionStarting.insert(clientId, true);
    } else if (word == QLatin1String("CMD_COMMUNICATION")) {
        answer(clientId, QStringLiteral("CMD_COMMUNICATION_SUCCESS"), {});
    } else if (word == QLatin1String("CMD_MACHINEUPDATES")) {
        QString product, mcu, fpga;
        in >> product >> mcu >> fpga;
        // take also clears the mark and gives false when the client had none, so only the first
        // request after a login is treated as automatic.
        const bool automatic = m_sessionStarting.take(clientId);
        // With automatic offers turned off, the session-start request gets three empty paths:
        // nothing newer.
        const QStringList paths = automatic && !m_offerAtSessionStart
                ? QStringList {QString(), QString(), QString()}
                : packagePaths(product, mcu, fpga);
        answer(clientId, QStringLiteral("CMD_MACHINEVERSIONS"),
               [&paths](QDataStream &out) { out << paths.at(0) << paths.at(1) << paths.at(2); });
    } else if (word == QLatin1String("CMD_CHKRESULT") || word == QLatin1String("CMD_CHKERRDATA")) {
        QByteArray body;
        in >> body;
        const QJsonObject o = cloudJson(body);
        answer(clientId, word + QStringLiteral("_SUCCESS"), [&o](QDataStream &out) {
            out << cloudInt(o, "chkdatetime") << cloudInt(o, "panelid")
                << o.value(QStringLiteral("panellot")).toString() << cloudInt(o, "panelindex");
        });
    } else if (word == QLatin1String("CMD_QCRESULT")) {
        QByteArray body;
        in >> body;
        const QJsonObject o = cloudJson(body);
        // The disc type the QC body was split from, put together again.
        const QString discType
                = QStringList {o.value(QStringLiteral("machineid")).toString(),
                               o.value(QStringLiteral("softversion")).toString(),
                               o.value(QStringLiteral("hardware1version")).toString(),
                               o.value(QStringLiteral("hardware2version")).toString(),
                               QStringLiteral("%1").arg(cloudInt(o, "panelid"), 2, 10,
                                                        QLatin1Char('0')),
                               o.value(QStringLiteral("panellot")).toString(),
                               QString::number(cloudInt(o, "panelindex"))}
                          .join(QLatin1Char('-'));
        answer(clientId, QStringLiteral("CMD_QCRESULT_SUCCESS"),
               [&](QDataStream &out) { out << cloudInt(o, "chkdatetime") << discType; });
    } else if (word == QLatin1String("CMD_COMPENSATE")) {
        answer(clientId, QStringLiteral("CMD_COMPENSATE_SUCCESS"), {});
    } else if (word == QLatin1String("CMD_PATIENTINFO")) {
        QByteArray body;
        in >> body;
        const qint32 time = cloudInt(cloudJson(body), "chkdatetime");
        // The reply reuses the request word itself, carrying back only the check time.
        answer(clientId, word, [time](QDataStream &out) { out << time; });
    } else if (word == QLatin1String("CMD_MACHINEERRDATA")) {
        QByteArray body;
        in >> body;
        const qint32 time = cloudInt(cloudJson(body), "errdatetime");
        answer(clientId, word, [time](QDataStream &out) { out << time; });
    } else if (word == QLatin1String("CMD_FILE_UPLOAD_TO_SERVER")) {
        QString name;
        QByteArray bytes;
        in >> name >> bytes;
        keep(clientId, name, bytes);
        answer(clientId, QStringLiteral("CMD_FILE_UPLOAD_TO_SERVER_SUCCESS"),
               [&name](QDataStream &out) { out << name; });
    } else if (word == QLatin1String("CMD_TMPDATA_FILES")) {
        QString name, path;
        qint64 size = 0;
        QByteArray bytes;
        in >> name >> path >> size >> bytes;
        // Temporary data files are stored but get no reply.
        keep(clientId, name, bytes);
    }
}

// Finds the newest package for each of three slots: 0 when the name's first three fields equal the
// three parts of product, otherwise 1 when its second field equals mcuKind, otherwise 2 when it
// equals fpgaKind. The slot order decides a name that fits more than one. The fourth field is
// compared as a version, so "A_B_C_1.10_x.7z" beats "A_B_C_1.9_y.7z" for product "A_B_C". A slot
// with no match stays empty.
QStringList CloudModel::packagePaths(const QString &product, const QString &mcuKind,
                                     const QString &fpgaKind) const
{
    // product is MAKER_VK7_LANGUAGE
    const QStringList wanted = product.split(QLatin1Char('_'));
    QStringList best {QString(), QString(), QString()};
    QVector<QVersionNumber> bestVersion(3);
    if (m_packages.isEmpty())
        return best;
    const QStringList names = QDir(m_packages).entryList({QStringLiteral("*.7z")}, QDir::Files);
    for (const QString &name : names) {
        const QStringList f = cloudPackageFields(name);
        if (f.isEmpty())
            continue;
        int slot = -1;
        if (wanted.size() == 3 && f.at(0) == wanted.at(0) && f.at(1) == wanted.at(1)
            && f.at(2) == wanted.at(2))
            slot = 0;
        else if (f.at(1) == mcuKind)
            slot = 1;
        else if (f.at(1) == fpgaKind)
            slot = 2;
        if (slot < 0)
            continue;
        const QVersionNumber version = QVersionNumber::fromString(f.at(3));
        // The first match fills an empty slot whatever its version; later ones must be strictly
        // newer.
        if (best.at(slot).isEmpty() || version > bestVersion.at(slot)) {
            best[slot] = name;
            bestVersion[slot] = version;
        }
    }
    return best;
}

void CloudModel::keep(const QString &clientId, const QString &name, const QByteArray &bytes) const
{
    // Only the file part of the uploaded name is used, so directories in it are ignored.
    const QString base = QFileInfo(name).fileName();
    // A client id containing '/' or starting with '.' could point outside the per-client folder,
    // so such uploads are dropped.
    if (base.isEmpty() || clientId.contains(QLatin1Char('/'))
        || clientId.startsWith(QLatin1Char('.')))
        return;
    const QString dir = Platform::path(QStringLiteral("/var/lib/k7sim/cloud/") + clientId);
    QDir().mkpath(dir);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier copy whole.
    QSaveFile file(QDir(dir).filePath(base));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}
