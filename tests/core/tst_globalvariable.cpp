/*
 * Checks the program-wide state in GlobalVariable: the values it holds before any test changes
 * them, the two wavelength name tables, and shared values written from other threads while this
 * thread reads them. The worklist test runs four writers against a reader that removes entries,
 * then requires that no order remains twice. The text test requires every read to see a whole
 * value and the last write to be the one kept.
 */
#include "common.h"
#include "data/globalvariable.h"
#include "testmain.h"

#include <QThread>

class tst_GlobalVariable : public QObject
{
    Q_OBJECT

private slots:
    void valuesBeforeMain()
    {
        // Qt Test runs slots in declaration order, so these defaults are read before the later
        // tests in this class touch the worklist or the Wi-Fi name.
        QCOMPARE(GlobalVariable::slanguage, 1);
        QCOMPARE(GlobalVariable::gs_nettype.load(), 2);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 2);
        QCOMPARE(GlobalVariable::gs_debugagingtype.load(), 6);
        QCOMPARE(GlobalVariable::gs_speed.load(), 1200);
        QCOMPARE(GlobalVariable::gs_cylinder.load(), 40);
        QCOMPARE(GlobalVariable::gs_cycle.load(), 4);
        QCOMPARE(GlobalVariable::gs_temp, 37);
        QCOMPARE(GlobalVariable::spanellotindex.panelid, 0);
        QVERIFY(GlobalVariable::patientvec.isEmpty());
        QVERIFY(spimutex != nullptr);
    }

    void waveLengthNames()
    {
        QCOMPARE(WaveLen_[0], QStringLiteral("I_340"));
        QCOMPARE(WaveLen0_[8], QStringLiteral("I0_800"));
        // Index 9 is the white-light entry, and it reads the same in both tables, while indexes 0
        // to 8 differ by their prefix.
        QCOMPARE(WaveLen_[9], QStringLiteral("WHT"));
        QCOMPARE(WaveLen0_[9], QStringLiteral("WHT"));
    }

    void worklistKeepsAnOrderOnceAcrossThreads()
    {
        // Cleared first so entries left by earlier tests are not counted as duplicates.
        GlobalVariable::patientvec.clear();
        constexpr int perThread = 500;
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([] {
                for (int i = 0; i < perThread; ++i) {
                    PatientGet p;
                    p.name = QStringLiteral("P%1").arg(i);
                    p.id = QString::number(i);
                    // Each of the four threads sends P0 to P499, so a list that drops repeats
                    // holds at most 500 entries, and the check below fails if any order is stored
                    // twice.
                    GlobalVariable::patientvec.append(p); // every thread sends the same orders
                }
            });
        }
        for (QThread *t : threads)
            t->start();
        // the GUI reads and removes meanwhile
        int removed = 0;
        // Stops after 50 removals; several hundred distinct orders arrive, so enough entries
        // appear for the loop to finish.
        while (removed < 50) {
            if (GlobalVariable::patientvec.size() > 0) {
                GlobalVariable::patientvec.removeAt(GlobalVariable::patientvec.size() - 1);
                ++removed;
            }
            QThread::yieldCurrentThread();
        }
        for (QThread *t : threads) {
            t->wait();
            delete t;
        }
        const QVector<PatientGet> left = GlobalVariable::patientvec.toVector();
        // Pairwise comparison is quadratic, but the list holds only a few hundred entries.
        for (int i = 0; i < left.size(); ++i)
            for (int j = i + 1; j < left.size(); ++j)
                QVERIFY(left.at(i) != left.at(j));
        // Cleared so later tests start from an empty worklist.
        GlobalVariable::patientvec.clear();
    }

    void sharedTextAcrossThreads()
    {
        QThread *writer = QThread::create([] {
            for (int i = 0; i < 2000; ++i)
                GlobalVariable::gs_wificonnectname = QStringLiteral("net-%1").arg(i);
        });
        writer->start();
        for (int i = 0; i < 2000; ++i) {
            const QString name = GlobalVariable::gs_wificonnectname;
            // A copy taken during a write must be either the initial empty value or a complete
            // "net-" name, never a torn one.
            QVERIFY(name.isEmpty() || name.startsWith(QLatin1String("net-")));
        }
        writer->wait();
        delete writer;
        // Once the writer is joined, the last assignment, with i = 1999, must be the one visible.
        QCOMPARE(GlobalVariable::gs_wificonnectname.value(), QStringLiteral("net-1999"));
    }
};

VK7_TEST(tst_GlobalVariable)
#include "tst_globalvariable.moc"
