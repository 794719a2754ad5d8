/*
 * Runs a background thread that appends samples every 50 ms until Stop sets the flag. Each pass
 * writes the disc speed read from MotorCtl and the first temperature from TempCtl to two text
 * files in the folder given to Start. Each line reopens its file in append mode, so a folder or
 * file that cannot be made or opened just drops that line.
 */
#include "motorspeedrecord.h"

#include "platform/clock.h"
#include "motorctl.h"
#include "tempctl.h"
#include "data/globalvariable.h"
#include "settings/cfgencrypt.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {
constexpr int kPeriodMs = 50;
}

MotorSpeedRecord::MotorSpeedRecord()
    : MotorSpeedRecord(MotorCtl::Instance(), TempCtl::Instance())
{ }

MotorSpeedRecord::MotorSpeedRecord(MotorCtl *motor, TempCtl *temp)
    : m_motor(motor)
    , m_temp(temp)
{ }

MotorSpeedRecord::~MotorSpeedRecord()
{
    // An owner that forgot to stop the trace must not destroy a running thread.
    Stop();
    wait();
}

void MotorSpeedRecord::Start(const QString &folder)
{
    // A second Start while running is ignored, folder included.
    if (isRunning()) {
        qDebug() << "speed and temperature trace already running";
        return;
    }
    {
        // One folder for the whole recording: a folder changed mid-run by
        // another thread never splits a trace, and no trace lands at "/".
        std::lock_guard<std::mutex> lock(m_folderMutex);
        m_folder = folder;
    }
    m_stop = false;
    start(QThread::InheritPriority);
}

void MotorSpeedRecord::Stop()
{
    // Only raises the flag; the loop ends after its current pass, and the destructor waits for
    // that.
    m_stop = true;
}

void MotorSpeedRecord::run()
{
    {
        std::lock_guard<std::mutex> lock(m_folderMutex);
        // An empty folder ends the thread before any sample is taken.
        if (m_folder.isEmpty()) {
            qDebug() << "speed and temperature trace: no run folder, nothing recorded";
            return;
        }
    }
    while (!m_stop) {
        savespeedData(QString::number(m_motor->ReadSpeed()));
        // temp1 is written with six significant digits.
        savetempData(QString::number(m_temp->GetTemp().temp1, 'g', 6));
        Clock::sleepMs(kPeriodMs);
    }
}

void MotorSpeedRecord::savespeedData(QString line)
{
    append(QStringLiteral("speed.txt"), line);
}

void MotorSpeedRecord::savetempData(QString line)
{
    append(QStringLiteral("temp.txt"), line);
}

void MotorSpeedRecord::append(const QString &fileName, const QString &line)
{
    QString folder;
    {
        std::lock_guard<std::mutex> lock(m_folderMutex);
        folder = m_folder;
    }
    if (folder.isEmpty())
        return;
    if (!QDir().mkpath(folder))
        return;
    QFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    // Lines are written as given only when GlobalVariable::gs_projecttest is set; otherwise each
    // goes through CfgEncrypt::lockLine first.
    out << (GlobalVariable::gs_projecttest ? line : CfgEncrypt::lockLine(line)) << '\n';
}
