#ifndef CALIBRATEINFO_H
#define CALIBRATEINFO_H

#include "settings/damagedfile.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <mutex>

class QNetworkAccessManager;
class QNetworkReply;

// The lot factors (k, b) of every panel project, test item and lot the
// instrument knows, mirrored in "./calibration_curve.json" and refreshed from
// the maker's calibration web service. Safe to use from the GUI and run threads.
class CalibrateInfo : public QObject
{
    Q_OBJECT
public:
    // One calibration entry.
    struct CalInfo
    {
        QString project;
        QString item;
        QString lot;
        double k = 0.0;
        double b = 0.0;
    };
    // One calibration point of a test.
    struct calibrateParameter
    {
        double target = 0.0; // target concentration of the calibrator
        double response = 0.0; // the test's reported absorbance
    };

    static constexpr int kRequestTimeoutMs = 30000;
    // The calibration table of every panel is a few kilobytes: a reply far
    // above that is no table, and is refused before it grows in memory.
    static constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;

    static CalibrateInfo *Instance();

    // Loads the cache file of the working directory; Instance() makes the one the program uses.
    explicit CalibrateInfo(QObject *parent = nullptr);
    ~CalibrateInfo() override;

    bool loadfromCalfile();
    // Why a file's text would not read as calibration data; empty when it would.
    static QString readsWhole(const QByteArray &text);
    // What the operator is told at start about the load: empty when the file
    // read whole (or there was none). A file that does not read is kept beside
    // as "calibration_curve.json.damaged" before anything is saved over it.
    QString startNotice() const;
    bool saveCalfile();
    // A whole calibration_curve.json sent from afar: once it reads whole it
    // is the file and the calibrations in use, as the start takes them.
    // False (both as they were, why set when given) when it does not read or
    // cannot be written; false too, with both the new ones, when the file is
    // in place but a power cut may still undo it.
    bool adoptReceived(const QByteArray &contents, QString *why = nullptr);
    bool getCalibratename(QString project) const;
    bool getCalibratelot(QString project, QString lot) const;
    void getCalibrate(QString project, QString lot, QMap<QString, QVariant> &out) const;
    // Merges and writes the file; when the file cannot be written, or a k or b
    // of the map is a number that is not finite, the data in memory stays as
    // it was and false is returned. A file in place that a power cut may still
    // undo is held, and the save told as refused.
    bool setCalibtrate(QMap<QString, QVariant> map);
    bool IsTestCalibrated(const QString &project, const QString &item, const QString &lot,
                          double &k, double &b) const;
    static QPair<double, double> calc(calibrateParameter &p1, calibrateParameter &p2);
    bool addCalibrateInfo(CalInfo &info);
    bool getCalibratedTest(QStringList &list) const;
    bool delCalibrateData(QString &name);

    // Posts the request for new lot factors; the reply is handled asynchronously.
    void requestCalibrateData();

    QMap<QString, QVariant> cache() const;

signals:
    // A reply was handled (merged or not); tests and screens may wait on it.
    void Signals_CalibrateReplyHandled(bool merged);

private slots:
    void readNetworkData(QNetworkReply *reply);

private:
    bool takeLocked(QByteArray text);
    void mergeLocked(const QMap<QString, QVariant> &map);
    // True only when saved; *placed: in place without the folder's sync.
    bool saveLocked(bool *placed = nullptr);

    mutable std::mutex m_mutex;
    QMap<QString, QVariant> m_cache;
    QNetworkAccessManager *m_manager = nullptr;
    QUrl m_url;
    RefusedFile m_refused; // a file the start refused stays until it is kept aside
};

#endif // CALIBRATEINFO_H
