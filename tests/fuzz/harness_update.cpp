#include "fuzztarget.h"

#include "Update/checkversion.h"
#include "Update/updateinterface.h"
#include "Update/updatesoftconfiguration.h"
#include "data/globalvariable.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

using FuzzTarget::fail;

namespace {

// What the update list in version.xml offers: only a version of dotted
// numbers with a digest of 32 hex digits.
void checkOffers(const QByteArray &list)
{
    static checkVersion *check = new checkVersion(nullptr);
    const auto entry = [&list](const char *key, const QString &section) {
        return UpdateSoftConfiguration::valueFromText(list, QLatin1String(key),
                                                      QStringLiteral("Vantorial2"), section);
    };
    const bool chinese = GlobalVariable::slanguage == 1;
    const QString fpga = DeviceSettingIni::Instance()->getFPGA() == 2 ? QStringLiteral("FPGA_LA")
                                                                      : QStringLiteral("FPGA1");
    for (const updateType kind : {Update_Soft, Update_H747, Update_FPGA}) {
        QString offered;
        const QMetaObject::Connection c
                = QObject::connect(check, &checkVersion::Signals_findNewVersion,
                                   [&offered](updateType, const QString &v) { offered = v; });
        const bool newer = check->compareXMLVersion(kind);
        QObject::disconnect(c);
        if (!newer)
            continue;
        QString version, digest;
        if (kind == Update_Soft) {
            version = entry(chinese ? "version_zh" : "version_en", QStringLiteral("K7soft"));
            digest = entry(chinese ? "md5_zh" : "md5_en", QStringLiteral("K7soft"));
        } else {
            const QString section = kind == Update_H747 ? QStringLiteral("H7471") : fpga;
            version = entry("version", section);
            digest = entry("md5", section);
        }
        if (!FuzzTarget::isDottedNumbers(version) || !FuzzTarget::isDottedNumbers(offered))
            fail("a version that is not dotted numbers was offered");
        if (!FuzzTarget::isHexDigest(digest))
            fail("a package was offered without a digest of 32 hex digits");
    }
}

} // namespace

// The update list from the update server and the release notes a package
// carries. A list offers a package only with a version of dotted numbers and
// a digest of 32 hex digits.
VK7_FUZZ_TARGET(versionxml)
{
    FuzzTarget::writeFile(QStringLiteral("version.xml"), data);
    UpdateSoftConfiguration list;
    for (const char *section : {"K7soft", "H7471", "FPGA1", "FPGA_LA"})
        for (const char *key : {"version_zh", "version_en", "md5_zh", "version", "md5", "ch"})
            list.getValue(QLatin1String(key), QStringLiteral("Vantorial2"), QLatin1String(section));
    GlobalVariable::slanguage = data.size() & 1 ? 1 : 0;
    checkOffers(data);
}

// A changelog that does not read gives nothing; one that does keeps every
// change it lists.
VK7_FUZZ_TARGET(changelog)
{
    FuzzTarget::writeFile(QStringLiteral("changelog.json"), data);
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    for (const char *language : {"ZH", "EN"}) {
        QString version, text;
        const bool read = updateInterface::ReadChangelog(QLatin1String(language), version, text);
        const QJsonValue entry = doc.object().value(QLatin1String(language));
        if (!read) {
            if (!version.isEmpty() || !text.isEmpty())
                fail("a changelog that was refused left text behind");
            continue;
        }
        if (!doc.isObject() || !entry.isObject())
            fail("a changelog without the language's entry was read");
        const QJsonArray changes = entry.toObject().value(QStringLiteral("changes")).toArray();
        for (const QJsonValue &change : changes) {
            if (change.isString() && !text.contains(change.toString()))
                fail("a change of the changelog was dropped");
        }
    }
}

namespace {

// The update server on loopback: every request of an input gets the one
// answer the input gives, after which the server hangs up, or holds the line
// until the input ends. Each input has a folder of its own in the server's
// address, so a request an earlier input's transfer sends again late is told
// apart and dropped. The heads of the input's requests are kept.
class AnswerServer : public QObject
{
public:
    AnswerServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            fail("no loopback port for the update server");
        connect(&m_server, &QTcpServer::newConnection, this, &AnswerServer::take);
    }
    // The next input's answer; the address its requests go to.
    QString answerWith(const QByteArray &answer, bool hold)
    {
        m_answer = answer;
        m_hold = hold;
        m_requests.clear();
        m_folder = QByteArray("/input") + QByteArray::number(++m_inputs);
        return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()) + QLatin1String(m_folder);
    }
    // The targets of the input's requests, without its folder, and their heads.
    const QList<QPair<QByteArray, QByteArray>> &requests() const { return m_requests; }
    void hangUp()
    {
        for (QTcpSocket *socket : qAsConst(m_open)) {
            socket->abort();
            socket->deleteLater();
        }
        m_open.clear();
    }

private:
    void take()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            m_open << socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                QByteArray head = socket->property("head").toByteArray() + socket->readAll();
                socket->setProperty("head", head);
                const int end = head.indexOf("\r\n\r\n");
                if (end < 0 || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                const QByteArray target = head.left(end).split(' ').value(1);
                if (!target.startsWith(m_folder + '/')) {
                    socket->abort(); // an earlier input's
                    return;
                }
                m_requests << qMakePair(target.mid(m_folder.size()), head.left(end));
                socket->write(m_answer);
                if (!m_hold)
                    socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    QList<QTcpSocket *> m_open;
    QByteArray m_answer;
    bool m_hold = false;
    QByteArray m_folder;
    int m_inputs = 0;
    QList<QPair<QByteArray, QByteArray>> m_requests;
};

// An answer whose reading leaves nothing to chance: status line, a few
// ordinary headers each at most once, and a body of the length it gives.
struct Answer
{
    bool plain = false;
    int status = 0;
    QByteArray range; // Content-Range
    QByteArray body;
};

Answer readAnswer(const QByteArray &bytes)
{
    Answer a;
    const int end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return a;
    QList<QByteArray> lines;
    for (int at = 0; at <= end;) {
        const int next = bytes.indexOf("\r\n", at);
        lines << bytes.mid(at, next - at);
        at = next + 2;
    }
    static const QRegularExpression statusLine(
            QStringLiteral("^HTTP/1\\.[01] ([2-5]\\d\\d) [ -~]*\\z"));
    static const QRegularExpression header(
            QStringLiteral("^([A-Za-z-]+): ?([!-~](?:[ -~]*[!-~])?)\\z"));
    const QRegularExpressionMatch status = statusLine.match(QString::fromLatin1(lines.first()));
    if (!status.hasMatch())
        return a;
    a.status = status.captured(1).toInt();
    a.body = bytes.mid(end + 4);
    QMap<QString, QByteArray> fields;
    for (int i = 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = header.match(QString::fromLatin1(lines.at(i)));
        if (!m.hasMatch())
            return a;
        const QString name = m.captured(1).toLower();
        static const QStringList ordinary {"content-length", "content-range", "content-type",
                                           "server",         "date",          "accept-ranges"};
        if (!ordinary.contains(name) || fields.contains(name))
            return a;
        fields.insert(name, m.captured(2).toLatin1());
    }
    static const QRegularExpression digits(QStringLiteral("^\\d{1,6}\\z"));
    const QByteArray length = fields.value(QStringLiteral("content-length"));
    if (!digits.match(QString::fromLatin1(length)).hasMatch() || length.toInt() != a.body.size())
        return a;
    a.range = fields.value(QStringLiteral("content-range"));
    a.plain = true;
    return a;
}

// Decimal texts compared as numbers of any length.
bool sameNumber(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    return a == b;
}

// A path under the server's update folder: names of letters, digits, ".",
// "_" and "-", none of them "." or "..", the last a package.
bool staysInUpdates(const QByteArray &path)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9._-]+\\z"));
    const QList<QByteArray> names = path.split('/');
    for (const QByteArray &n : names) {
        if (n == "." || n == ".." || !name.match(QString::fromLatin1(n)).hasMatch())
            return false;
    }
    return names.last().endsWith(".7z");
}

QSet<QString> workingFiles()
{
    const QStringList names = QDir::current().entryList(QDir::AllEntries | QDir::Hidden
                                                        | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.cbegin(), names.cend());
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits for the server's answer to be taken in: a server that hangs up ends
// the transfer, one that holds the line leaves it to the silence timer.
template<typename Busy>
void waitWhile(Busy busy)
{
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void setSizeKey(updateType kind, int size)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    if (kind == Update_Soft && s->getUpdate_softsize() != size)
        s->setUpdate_softsize(size);
    else if (kind == Update_H747 && s->getUpdate_h747size() != size)
        s->setUpdate_h747size(size);
    else if (kind == Update_FPGA && s->getUpdate_FPGAsize() != size)
        s->setUpdate_FPGAsize(size);
}

void clearRecords()
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    if (!s->getUpdate_soft().isEmpty())
        s->setUpdate_soft(QString());
    if (!s->getUpdate_h747().isEmpty())
        s->setUpdate_h747(QString());
    if (!s->getUpdate_FPGA().isEmpty())
        s->setUpdate_FPGA(QString());
    for (const updateType kind : {Update_Soft, Update_H747, Update_FPGA})
        setSizeKey(kind, 0);
}

} // namespace

// The update server's answers to the update list's fetch and to a package's
// download, listed or named by the cloud, with a part of it already on disk.
// First byte: the fetch (low three bits modulo 5: the program, 747 firmware or
// FPGA package of the list, the cloud's package, the list itself), the local
// part (bits 3-4), its recorded size (bits 5-6: none, the part's, less,
// more), bit 7 the server holds the line after its answer. Second byte: the
// length of the cloud's path that follows; the rest is the server's answer.
// Only a path inside the update folder is fetched, only into the file it
// names; a range answer that does not continue the local part is not
// written; a download completes only on a 200, a 206 or a 416 answer, with
// the file the answer makes.
VK7_FUZZ_TARGET(updateserver)
{
    static AnswerServer *server = [] {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        return new AnswerServer;
    }();
    updateInterface *engine = updateInterface::Instance();
    GlobalVariable::slanguage = 2;

    const uchar first = data.isEmpty() ? 0 : uchar(data.at(0));
    const int fetch = (first & 7) % 5;
    const int partSize = QVector<int> {0, 16, 100, 1000}.at(first >> 3 & 3);
    const int recordedCase = first >> 5 & 3;
    const bool hold = first & 0x80;
    const int pathLength = data.size() > 1 ? uchar(data.at(1)) : 0;
    const QByteArray path = data.mid(2, pathLength);
    const QByteArray answerBytes = data.mid(2 + pathLength);
    GlobalVariable::gs_downloadserver = server->answerWith(answerBytes, hold);
    // The silence timer ends a held line quickly, and never cuts an answer
    // short that is on its way to a busy machine.
    const double scale = Clock::timeScale();
    Clock::setTimeScale(hold ? 0.0001 : 0.01);
    const Answer answer = readAnswer(answerBytes);

    const updateType kind = fetch < 3 ? updateType(fetch + 1) : Update_Soft;
    const QString name = fetch < 3 ? updateInterface::listedPackageName(kind)
            : fetch == 3           ? QString::fromUtf8(path).section(QLatin1Char('/'), -1)
                                   : QStringLiteral("version.xml");
    QByteArray part;
    for (int i = 0; i < partSize; ++i)
        part += char('a' + i % 26);
    // Only a package has a part on disk: any other name the engine refuses.
    if (fetch < 4 && name.endsWith(QLatin1String(".7z")) && !name.contains(QLatin1Char('\0'))) {
        QFile::remove(name); // another harness of the replay may have left one
        if (partSize > 0)
            FuzzTarget::writeFile(name, part);
    }
    const int recorded
            = QVector<int> {0, partSize, partSize / 2, partSize * 2 + 1000}.at(recordedCase);
    clearRecords();
    if (fetch < 4)
        setSizeKey(kind, recorded);
    const QSet<QString> before = workingFiles();

    checkVersion list(nullptr);
    bool finished = false;
    bool listed = false;
    int refused = 0;
    QList<QMetaObject::Connection> links;
    links << QObject::connect(engine, &updateInterface::Signals_fileDownloadFinished,
                              [&finished](updateType) { finished = true; });
    links << QObject::connect(&list, &checkVersion::Signals_downloadFinished,
                              [&listed] { listed = true; });
    links << QObject::connect(&list, &checkVersion::Signals_listRefused,
                              [&refused](int status) { refused = status; });
    if (fetch == 4) {
        if (list.startDownload())
            waitWhile([&list] { return list.isBusy(); });
    } else {
        const bool started = fetch == 3 ? engine->downloadServerFile(QString::fromUtf8(path))
                                        : engine->downloadServerFile(kind, QStringLiteral("9901"));
        if (started && !finished)
            waitWhile([engine] { return engine->m_updateType != 0; });
    }
    for (const QMetaObject::Connection &c : qAsConst(links))
        QObject::disconnect(c);

    // What was asked of the server.
    QByteArray start;
    for (const auto &request : server->requests()) {
        const QByteArray &target = request.first;
        if (fetch == 3) {
            if (!staysInUpdates(path))
                fail("a cloud path outside the update folder was fetched");
            if (target != "/updates/" + path)
                fail("a cloud package was fetched from a path other than the one judged");
        } else if (target != "/updatesoft/" + name.toUtf8()) {
            fail("a list or package other than the one asked for was fetched");
        }
        if (fetch == 4)
            continue;
        static const QRegularExpression range(QStringLiteral("\r\nRange: bytes=(\\d+)-(\r|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = range.match(QString::fromLatin1(request.second));
        if (!m.hasMatch())
            fail("a package was asked for without its range");
        start = m.captured(1).toLatin1();
        if (!sameNumber(QString::fromLatin1(start), QStringLiteral("0"))
            && !sameNumber(QString::fromLatin1(start), QString::number(partSize)))
            fail("a range was asked for that does not follow the local part");
    }
    for (const QString &made : workingFiles() - before) {
        // The settings store keeps beside what another harness left in
        // Setting.ini before its first save over it.
        if (made != name && !made.startsWith(QLatin1String("Setting.ini.damaged")))
            fail("a download made a file other than the one it names");
    }

    // What the answer made of the file.
    if (fetch == 4) {
        if (listed && answer.plain
            && (answer.status != 200 || readAll(QStringLiteral("version.xml")) != answer.body))
            fail("an update list was taken from an answer other than a whole 200");
        if (refused && answer.plain && refused != answer.status)
            fail("a list was refused with a status the server did not give");
        if (listed)
            checkOffers(readAll(QStringLiteral("version.xml")));
    } else if (answer.plain && !server->requests().isEmpty()) {
        const QByteArray file = readAll(name);
        const QByteArray kept = part.left(start.toInt());
        static const QRegularExpression rangeForm(
                QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-\\d+|\\*)/(\\d+|\\*)\\s*$"));
        const QRegularExpressionMatch r = rangeForm.match(QString::fromLatin1(answer.range));
        const bool continues = r.hasMatch() && !r.captured(1).isEmpty()
                && sameNumber(r.captured(1), QString::fromLatin1(start));
        if (answer.status == 206 && !continues && file != kept)
            fail("a range answer that does not continue the local part was written");
        if (finished) {
            if (answer.status == 200 && file != answer.body)
                fail("a whole file's answer completed another file");
            else if (answer.status == 206 && (!continues || file != kept + answer.body))
                fail("a range answer completed another file");
            else if (answer.status == 416
                     && (file != kept || !r.hasMatch()
                         || !sameNumber(r.captured(2), QString::number(file.size()))))
                fail("a refused range completed a file of another size");
            else if (answer.status != 200 && answer.status != 206 && answer.status != 416)
                fail("an answer other than 200, 206 or 416 completed a download");
        }
    }

    // What the instrument then does with the packages in its directory.
    if (fetch == 3) {
        for (const char *kindName : {"VK7", "VMCU", "VFPGA"})
            updateInterface::FindUpdateFile(QDir::currentPath(), QLatin1String(kindName),
                                            QStringLiteral("ORBEXA"), QStringLiteral("EN"));
        QString notes;
        if (finished)
            updateInterface::SetChangelog(notes);
    }
    engine->freeLocalValue();
    engine->m_updateType = 0;
    server->hangUp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    updateInterface::Clear7zFiles();
    clearRecords();
    Clock::setTimeScale(scale);
}
