#include "fpgamodel.h"
#include "platform/unixsocket.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"

#include <QJsonArray>

#include <atomic>
#include <thread>

// The FPGA answers its words from a thread of its own while scenario events
// and state queries reach the model in the model's thread (a race here is
// what the thread sanitizer build looks for).
class tst_FpgaThread : public QObject
{
    Q_OBJECT

private slots:
    void wordsAnsweredWhileTheModelIsAskedAndToldThings()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimThread thread;
        auto *model = new FpgaModel;
        QString error;
        QVERIFY2(thread.add(model, QJsonObject {{"configured", true}}, &error), qPrintable(error));

        constexpr int kWords = 4000;
        std::atomic<int> wrong {0};
        std::atomic<bool> done {false};
        std::thread program([&] {
            UnixStreamClient spi(QStringLiteral("/dev/spidev3.0"));
            for (int i = 0; i < kWords; ++i) {
                const char reg = char(0x60 + i % 9); // the lamp levels, which state() reports
                const char write[4] = {0x00, reg, char(i >> 8), char(i)};
                const char read[4] = {char(0x80), reg, 0, 0};
                uchar answer[4] = {};
                if (!spi.exchange(write, 4, reinterpret_cast<char *>(answer), 4)
                    || !spi.exchange(read, 4, reinterpret_cast<char *>(answer), 4)
                    || (answer[2] << 8 | answer[3]) != (i & 0xFFFF))
                    ++wrong;
            }
            done = true;
        });
        int asked = 0;
        int badStates = 0;
        while (!done) {
            const QJsonObject state = SimThread::onModel(model, [model] { return model->state(); });
            if (state.value("da").toArray().size() != SimPhotometer::kChannels)
                ++badStates;
            SimThread::event(model, QJsonObject {{"event", "lamp-jitter"}, {"amount", 0.0}});
            ++asked;
        }
        program.join();
        QCOMPARE(wrong.load(), 0);
        QCOMPARE(badStates, 0);
        QVERIFY(asked > 0);
    }
};

VK7_TEST(tst_FpgaThread)
#include "tst_fpgathread.moc"
