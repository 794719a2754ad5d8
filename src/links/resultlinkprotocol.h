#ifndef RESULTLINKPROTOCOL_H
#define RESULTLINKPROTOCOL_H

#include "data/analyzeresult.h"
#include "data/globalvariable.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QVector>

#include <mutex>

// The one protocol every result link speaks with its peer: framed HL7 out
// (0x0B, message, 0x1C 0x0D), framed worklist orders and acknowledgements in,
// and the MSG_ command words. A transport derives from it, hands it the bytes
// it receives (receive()) and gives it its binding: writeToPeer() and
// orderAdded(). Where a transport behaves otherwise it says so in Options or
// overrides one of the protected steps.
class ResultLinkProtocol
{
public:
    struct Options
    {
        int bufferLimit = 2000; // the buffer is emptied when a pass leaves more; 0: no limit
        int messagePauseMs = 300; // after every message of a bulk send
        qint64 timestampOffsetS = 28800; // added to MSG_M_TIMESTAMP_ times before taking dates
        bool answersConnect = true; // MSG_CONNECT
        bool takesPatientUpdates = true; // MSG_M_UPDATE
    };

    explicit ResultLinkProtocol(const Options &options);
    virtual ~ResultLinkProtocol() = default;
    ResultLinkProtocol(const ResultLinkProtocol &) = delete;
    ResultLinkProtocol &operator=(const ResultLinkProtocol &) = delete;

    // Appends bytes from the peer and runs one pass over the buffer. Called
    // from the transport's own thread only.
    void receive(const QByteArray &bytes);
    QByteArray pendingBytes() const { return m_buffer; }
    // For a transport whose every read stands alone (an HTTP reply body).
    void clearPending() { m_buffer.clear(); }

    // Adds the worklist order of one DSR^Q03 message; false when a DSP line
    // is missing or incomplete. An order already waiting counts as taken.
    bool GetPatient(const QByteArray &message);

    // The queue of stored results and the QC runs of a date range (every
    // day with all), and their bulk sends. Each of these, like a bulk send
    // started by a command, runs whole before the next starts.
    void querysearchResult(const QDate &first, const QDate &last, bool all);
    void querysearchQCResult(const QDate &first, const QDate &last, bool all);
    bool sendwholeResultToVantorial();
    bool sendwholeQCResultToVantorial();
    // Everything stored: results, then QC runs. False when a write failed.
    bool Sendwhole();
    QVector<AnalyzeResult> resultQueue() const;
    QMap<int, QVector<QualityControlResult>> qcGroups() const;

    // One message each; false when the bytes did not all leave.
    bool sendResult(const AnalyzeResult &result, const PatientGet &order = PatientGet());
    bool sendQCGroup(const QVector<QualityControlResult> &group);

    static QByteArray framed(const QByteArray &message);
    // MSH-10 of a bare message.
    static QByteArray controlIdOf(const QByteArray &message);

    // The latest finished check, as the result screen sent it: what a negative
    // acknowledgement asks for again, on every link.
    static void setCurrentRecord(const AnalyzeResult &result, const PatientGet &order);
    static bool currentRecord(AnalyzeResult *result, PatientGet *order);
    static void clearCurrentRecord();

protected:
    // The binding: all bytes to the peer (false when they did not all leave),
    // and the news that a new order joined the worklist.
    virtual bool writeToPeer(const QByteArray &bytes) = 0;
    virtual void orderAdded() = 0;
    // The framed answer to a worklist order; a transport that answers orders
    // another way than it sends results (an HTTP post) overrides it.
    virtual bool writeAnswer(const QByteArray &bytes) { return writeToPeer(bytes); }

    // An ACK^R01 from the peer. By default a negative one asks for the
    // current check again and a positive one needs nothing.
    virtual void acknowledgement(bool positive);
    // The same with the answered message's control id (MSA-2), for a
    // transport that matches answers to what it has in flight.
    virtual void acknowledgementOf(bool positive, const QByteArray &controlId)
    {
        Q_UNUSED(controlId)
        acknowledgement(positive);
    }
    // MSG_ERGODIC (all) or MSG_M_TIMESTAMP_: by default both lists are sent at once.
    virtual void listRequested(const QDate &first, const QDate &last, bool all);
    // A transport's own frames besides HL7 (binary frames): where the next
    // one may start at or after from (-1: none), and taking the one at at
    // out of buffer; false while it is still arriving. Frames are taken in
    // the order they start, each by its own rule.
    virtual int otherFrameStart(const QByteArray &buffer, int from) const
    {
        Q_UNUSED(buffer)
        Q_UNUSED(from)
        return -1;
    }
    virtual bool takeOtherFrame(QByteArray &buffer, int at)
    {
        Q_UNUSED(buffer)
        Q_UNUSED(at)
        return true;
    }
    // A start byte without its end waits; a transport that does not pass
    // over its buffer regularly runs receive() again after ms then.
    virtual void passWanted(int instrumentMs) { Q_UNUSED(instrumentMs) }
    // A record read back from the database, before it is queued.
    virtual void adjustQueried(AnalyzeResult &record) { Q_UNUSED(record) }

    // For listRequested overrides: the lists without touching the queues.
    QVector<AnalyzeResult> readResults(const QDate &first, const QDate &last, bool all);
    QMap<int, QVector<QualityControlResult>> readQcGroups(const QDate &first, const QDate &last,
                                                          bool all);
    bool writeMessage(const QByteArray &message) { return writeToPeer(framed(message)); }

    const Options m_options;

public:
    // How long a start byte waits for its end before it is dropped.
    static constexpr int kStrayStartMs = 2000;

private:
    void handleFrames();
    void dropStrayStart();
    void handleMessage(const QByteArray &message);
    void handleWords();
    bool handlePatientUpdates(int wordAt);
    bool sendResultsLocked();
    bool sendQcLocked();

    QByteArray m_buffer;
    qint64 m_startWaitingSince = -1; // when the pending start byte was first seen
    qint64 m_passDueAt = 0; // a pass asked of the transport is due then
    mutable std::mutex m_bulkMutex; // one bulk send at a time; guards the two lists
    QVector<AnalyzeResult> m_results;
    QMap<int, QVector<QualityControlResult>> m_qcGroups;
    // The last check sent by sendResult, kept so that a refusal of it is
    // answered with the same message (same control id), not a new one.
    std::mutex m_sentMutex;
    QString m_sentKey;
    QByteArray m_sentMessage;
};

#endif // RESULTLINKPROTOCOL_H
