#ifndef REMOTEPROJECT_H
#define REMOTEPROJECT_H

#include "TestCfg/anprojectthread.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QVector>

// Panel projects and console requests for the remote test run.
namespace RemoteProject {

// Three items and the HDL-C item of the aging panel, with a short script; the
// HDL-C variant has a second phase after "{PAUSE}".
inline const QByteArray kItems = "&GLU*0*2*29*3*6*0.5*35*24.81*0.063*0*0*0*0.03*0\n"
                                 "&TG*0*5*29*3*6*0.2*11*8.715*0.026*0*0*0*0.03*0\n"
                                 "&CHOL*0*6*29*3*6*0.5*15*11.92*0.041*0*0*0*0.03*0\n";
inline const QByteArray kHdlcItem = "&HDL-C*0*7*29*5*7*0.1*3*2.864*0.011*0*0*0*0.03*0\n";
inline const QByteArray kPlainProject
        = "#remote\n$${SETTEMP:37}{WISE:1}{SPEED:3000}{START:}{DELAY:2}{STOP:}\n" + kItems;
inline const QByteArray kHdlcProject = "#remoteh\n$${SETTEMP:37}{WISE:1}{SPEED:3000}{START:}"
                                       "{DELAY:2}{STOP:}{PAUSE}{SPEED:5500}{START:}{DELAY:2}"
                                       "{STOP:}\n"
        + kItems + kHdlcItem;

// The FPGA section of a simulated instrument whose panel holds those items.
inline QJsonObject sample()
{
    QJsonObject items {{"GLU", QJsonObject {{"c", 5.5}, {"k", 24.81}, {"b", 0.063}}},
                       {"TG", QJsonObject {{"c", 1.5}, {"k", 8.715}, {"b", 0.026}}},
                       {"CHOL", QJsonObject {{"c", 4.5}, {"k", 11.92}, {"b", 0.041}}},
                       {"HDL-C", QJsonObject {{"c", 1.3}, {"k", 2.864}, {"b", 0.011}}}};
    return QJsonObject {
            {"sample", QJsonObject {{"project", "agepanel"}, {"items", items}, {"dryMs", 0}}},
            {"zero", QJsonArray {8125, 100}}};
}

inline QByteArray request(quint8 code, const QByteArray &data = QByteArray())
{
    return QByteArray(1, char(code)) + data;
}

// Code 66: the name's length, the name, the content.
inline QByteArray upload(const QByteArray &name, const QByteArray &content)
{
    return request(66, QByteArray(1, char(name.size())) + name + content);
}

// Code 125: mode, speed, cycle count, cycle length, flash interval.
inline QByteArray parameters(int mode, int speed, int cycles, int seconds, int interval = 2)
{
    QByteArray p(1, char(mode));
    for (int v : {speed, cycles, seconds})
        p.append(char(v >> 8)).append(char(v & 0xFF));
    p.append(char(interval));
    return request(125, p);
}

// The steps of a plain run, in its order: ready, mixing, measuring, done.
inline const QVector<int> kRunSteps {3, 4, 5, 9};

// Whether the steps a PC saw of a plain run are the run's own in its order,
// the measuring and the end among them. The console builds and starts the
// run in one request, so no look comes before the start: the first finds the
// ready step only while the run thread has not begun to mix, and mixing only
// while it lasts.
inline bool seenInRunOrder(const QVector<int> &seen)
{
    int last = -1;
    for (int step : seen) {
        const int at = kRunSteps.indexOf(step);
        if (at <= last)
            return false;
        last = at;
    }
    return seen.contains(5) && last == kRunSteps.size() - 1;
}

// What the run's local frame file holds now.
inline QByteArray localFile()
{
    QFile f(AnProjectThread::localFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace RemoteProject

#endif // REMOTEPROJECT_H
