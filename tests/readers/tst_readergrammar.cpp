/*
 * Tests two ways of reading scanner data. judgeAccumulated takes a buffer that the caller keeps
 * between polls and returns one Verdict per poll. BarCodeCtl::unpack judges each poll on its own
 * and reports only through its signals. Each accumulated row feeds its polls in order into one
 * buffer and checks every outcome. It then checks the last verdict's text, the bytes left in the
 * buffer and what the shared VorikaCode instance recorded. init clears that instance before every
 * row, so a panel id decoded in one row cannot satisfy the next.
 */
#include "data/vorikacode.h"
#include "device/barcodectl.h"
#include "device/readergrammar.h"
#include "readerrig.h"
#include "testmain.h"

#include <QSignalSpy>

using namespace ReaderGrammar;
using Polls = QList<QByteArray>;
using Outcomes = QList<int>;
// Registers IdRule as a metatype so QTest::addColumn and QFETCH can hold it in the test data
// table.
Q_DECLARE_METATYPE(IdRule)

namespace {
// The fixed prefix that IdRule::AfterPrefix rows put in front of the digits; rows under
// FromFirstDigit do without it.
const QByteArray kPrefix = QByteArray::fromHex("02000001003331");
// Turns an Outcome into an int so a row can list expected outcomes in a QList<int> and compare
// them with int(v.outcome).
int out(Outcome o)
{
    return int(o);
}
} // namespace

class tst_ReaderGrammar : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test row, so the decoded and panelId checks in accumulated and
    // serialReader see only what that row produced.
    void init() { VorikaCode::Instance()->clearInfo(); }

    // The scan engine's and the camera's accumulating buffer, poll by poll.
    void accumulated_data()
    {
        // One row is a sequence of polls fed to a single buffer. outcomes holds one entry per
        // poll, in order, while text and leftInBuffer are checked against the state after the last
        // poll only.
        QTest::addColumn<Polls>("polls");
        QTest::addColumn<bool>("idMode");
        QTest::addColumn<IdRule>("rule");
        QTest::addColumn<Outcomes>("outcomes");
        QTest::addColumn<int>("panelId"); // decoded, 0 for none
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leftInBuffer");

        // The frames carry panel ids 20 and 21, which are the numbers the panelId column expects.
        const QByteArray old = Codes::oldFrame(20);
        const QByteArray fresh = Codes::newFrame(21);
        const int rej = out(Outcome::Rejected), ok = out(Outcome::PanelCode);
        const int rejId = out(Outcome::RejectedId), id = out(Outcome::IdDigits);
        const IdRule first = IdRule::FromFirstDigit;

        QTest::newRow("old code whole")
                << Polls {old} << false << first << Outcomes {ok} << 20 << "" << 0;
        // The first 90 bytes lack the end marker, so the first poll is Rejected but kept. The
        // second poll completes the frame, which decodes as panel 20 and empties the buffer.
        QTest::newRow("old code split HEAD/END") << Polls {old.left(90), old.mid(90)} << false
                                                 << first << Outcomes {rej, ok} << 20 << "" << 0;
        QTest::newRow("new code split START/LAST") << Polls {fresh.left(30), fresh.mid(30)} << false
                                                   << first << Outcomes {rej, ok} << 21 << "" << 0;
        QTest::newRow("noise around the frame") << Polls {"\r\nxx" + old + "yy"} << false << first
                                                << Outcomes {ok} << 20 << "" << 0;
        QTest::newRow("poll with nothing")
                << Polls {QByteArray()} << false << first << Outcomes {rej} << 0 << "" << 0;
        // "END" plus 100 bytes of an old frame is 103 bytes. A stray END before HEAD does not
        // close anything, so the poll is rejected and all 103 bytes stay for later polls.
        QTest::newRow("END left over before a new HEAD")
                << Polls {"END" + old.left(100)} << false << first << Outcomes {rej} << 0 << ""
                << 103;
        // Only the HEAD frame is decoded. The buffer still ends empty, so the START frame behind
        // it is not kept for a later poll.
        QTest::newRow("HEAD frame wins over START frame")
                << Polls {old + fresh} << false << first << Outcomes {ok} << 20 << "" << 0;
        QTest::newRow("two old codes: the first counts")
                << Polls {old + Codes::oldFrame(33)} << false << first << Outcomes {ok} << 20 << ""
                << 0;
        // left(4 + 173) keeps HEAD and 173 payload characters. Closed with END, this payload
        // length is rejected and the buffer is cleared.
        QTest::newRow("173 characters") << Polls {old.left(4 + 173) + "END"} << false << first
                                        << Outcomes {rej} << 0 << "" << 0;
        // A machine ID between HEAD and END is no panel code on this path: it is rejected and
        // discarded.
        QTest::newRow("machine ID is no panel code") << Polls {"HEADVK0123456789ABCDEFEND"} << false
                                                     << first << Outcomes {rej} << 0 << "" << 0;
        QTest::newRow("START that does not decipher")
                << Polls {"STARTbm90IGEgY29kZQ==LAST"} << false << first << Outcomes {rej} << 0
                << "" << 0;
        // The text deciphers but is too short to be a panel code.
        QTest::newRow("enciphered short text") << Polls {"START" + Codes::encipher("123") + "LAST"}
                                               << false << first << Outcomes {rej} << 0 << "" << 0;
        QTest::newRow("neither marker")
                << Polls {"hello"} << false << first << Outcomes {rej} << 0 << "" << 0;

        // With idMode true the ID rules apply. FromFirstDigit drops the letters and colon before
        // the first digit and the CR LF after the digits.
        QTest::newRow("ID type 1: letters, colon, digits, CR LF")
                << Polls {"ID:123456\r\n"} << true << first << Outcomes {id} << 0 << "123456" << 0;
        // Two identical reads in one poll give a single IdDigits outcome whose text is one copy of
        // the digits.
        QTest::newRow("ID type 1: two reads in one poll")
                << Polls {"6923\r\n6923\r\n"} << true << first << Outcomes {id} << 0 << "6923" << 0;
        QTest::newRow("ID type 2: two reads in one poll")
                << Polls {kPrefix + "6923\r\n" + kPrefix + "6923\r\n"} << true
                << IdRule::AfterPrefix << Outcomes {id} << 0 << "6923" << 0;
        // A letter between digits makes the whole read RejectedId.
        QTest::newRow("ID type 1: digit letter digit")
                << Polls {"12a3"} << true << first << Outcomes {rejId} << 0 << "" << 0;
        QTest::newRow("ID type 1: empty poll, empty buffer")
                << Polls {QByteArray()} << true << first << Outcomes {rejId} << 0 << "" << 0;
        // Blanks or a NUL alone are no read: the engine must keep polling.
        QTest::newRow("ID type 1: CR LF only")
                << Polls {"\r\n"} << true << first << Outcomes {rejId} << 0 << "" << 0;
        // A single NUL is no read, like blanks and CR LF.
        QTest::newRow("ID type 1: NUL only")
                << Polls {QByteArray(1, '\0')} << true << first << Outcomes {rejId} << 0 << "" << 0;
        QTest::newRow("ID type 2: prefix and blanks")
                << Polls {kPrefix + " \r\n"} << true << IdRule::AfterPrefix << Outcomes {rejId} << 0
                << "" << 0;
        // Under AfterPrefix the text is the digits that follow kPrefix.
        QTest::newRow("ID type 2: after the prefix")
                << Polls {kPrefix + "654321"} << true << IdRule::AfterPrefix << Outcomes {id} << 0
                << "654321" << 0;
        // The poll is all digits, but without kPrefix it is rejected under AfterPrefix.
        QTest::newRow("ID type 2: no prefix") << Polls {"65432109"} << true << IdRule::AfterPrefix
                                              << Outcomes {rejId} << 0 << "" << 0;
        // With IdRule::None the poll yields Nothing and all 3 bytes stay in the buffer.
        QTest::newRow("ID type 0: nothing") << Polls {"123"} << true << IdRule::None
                                            << Outcomes {out(Outcome::Nothing)} << 0 << "" << 3;
    }
    // Feeds the row's polls one after another into the same buffer and compares each outcome. Only
    // the final verdict's text and the final buffer size are checked.
    void accumulated()
    {
        QFETCH(Polls, polls);
        QFETCH(bool, idMode);
        QFETCH(IdRule, rule);
        QFETCH(Outcomes, outcomes);
        QFETCH(int, panelId);

        QByteArray buffer;
        Verdict v;
        for (int i = 0; i < polls.size(); ++i) {
            v = judgeAccumulated(buffer, polls.at(i), idMode, rule);
            QCOMPARE(int(v.outcome), outcomes.at(i));
        }
        QTEST(v.text, "text");
        QTEST(buffer.size(), "leftInBuffer");
        // decoded must be set exactly when the row expects a panel id, which is why rows use 0 to
        // mean none.
        QCOMPARE(VorikaCode::Instance()->decoded, panelId != 0);
        QCOMPARE(VorikaCode::Instance()->panelId, panelId);
    }

    // A start marker whose end never comes cannot grow the buffer without bound,
    // and a frame that follows is still read.
    void bufferIsBounded()
    {
        QByteArray buffer;
        // Opens a frame with HEAD and never closes it.
        judgeAccumulated(buffer, "HEAD", false, IdRule::FromFirstDigit);
        // 100 polls of 1000 bytes offer 100000 bytes in total, yet the buffer must stay within
        // kMaxBuffer.
        for (int i = 0; i < 100; ++i)
            judgeAccumulated(buffer, QByteArray(1000, 'x'), false, IdRule::FromFirstDigit);
        QVERIFY(buffer.size() <= kMaxBuffer);
        // After the buffer has been trimmed, a complete frame that follows must still decode.
        const Verdict v
                = judgeAccumulated(buffer, Codes::oldFrame(20), false, IdRule::FromFirstDigit);
        QCOMPARE(int(v.outcome), int(Outcome::PanelCode));
    }

    // The serial barcode reader judges each poll alone and only speaks on success.
    void serialReader_data()
    {
        // signal names the one signal that must fire once, and an empty string means no signal at
        // all. text is checked only for getcode_ID and machineid.
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("panelId");

        QTest::newRow("old code") << Codes::oldFrame(20) << "getcode"
                                  << "" << 20;
        QTest::newRow("new code") << Codes::newFrame(21) << "getcode"
                                  << "" << 21;
        // Each half is rejected on its own, because unpack carries no buffer from one poll to the
        // next.
        QTest::newRow("half a frame") << Codes::oldFrame().left(100) << ""
                                      << "" << 0;
        QTest::newRow("other half") << Codes::oldFrame().mid(100) << ""
                                    << "" << 0;
        QTest::newRow("173 characters") << Codes::oldFrame().left(177) + "END"
                                        << ""
                                        << "" << 0;
        // IDs of 18 and 21 characters are emitted as machineid with the text between the markers.
        QTest::newRow("machine ID of 18") << QByteArray("HEADVK0123456789ABCDEFEND") << "machineid"
                                          << "VK0123456789ABCDEF" << 0;
        QTest::newRow("machine ID of 21")
                << QByteArray("HEADVR0123456789ABCDEFGHIEND") << "machineid"
                << "VR0123456789ABCDEFGHI" << 0;
        // The explicit length of 25 keeps the embedded NUL instead of ending the literal there.
        // The 18-character ID is rejected because of that character.
        QTest::newRow("machine ID holding a NUL") << QByteArray("HEADVK01234\0"
                                                                "56789ABCDEEND",
                                                                25)
                                                  << ""
                                                  << "" << 0;
        QTest::newRow("machine ID holding a line feed")
                << QByteArray("HEADVK01234\n56789ABCDEEND") << ""
                << "" << 0;
        // The ID between the markers here is neither 18 nor 21 characters long, so nothing is
        // emitted.
        QTest::newRow("machine ID of 20") << QByteArray("HEADVK0123456789ABCDEFGEND") << ""
                                          << "" << 0;
        // The digits go out as getcode_ID with the leading zero kept and CR LF removed.
        QTest::newRow("digits, leading zero") << QByteArray("0123456\r\n") << "getcode_ID"
                                              << "0123456" << 0;
        QTest::newRow("letter then digits") << QByteArray("A123456\r\n") << ""
                                            << "" << 0;
        QTest::newRow("nothing") << QByteArray() << ""
                                 << "" << 0;
    }
    void serialReader()
    {
        QFETCH(QByteArray, poll);
        QFETCH(QString, signal);
        // The reader is a shared instance, so the spies are made anew for each row and their
        // counts start at zero.
        BarCodeCtl *reader = BarCodeCtl::Instance();
        QSignalSpy code(reader, &BarCodeCtl::getcode);
        QSignalSpy id(reader, &BarCodeCtl::getcode_ID);
        QSignalSpy machine(reader, &BarCodeCtl::machineid);
        reader->unpack(poll);
        QCOMPARE(code.count(), signal == "getcode" ? 1 : 0);
        QCOMPARE(id.count(), signal == "getcode_ID" ? 1 : 0);
        QCOMPARE(machine.count(), signal == "machineid" ? 1 : 0);
        if (signal == "getcode_ID")
            QTEST(id.at(0).at(0).toString(), "text");
        if (signal == "machineid")
            QTEST(machine.at(0).at(0).toString(), "text");
        // unpack records a decoded panel id in VorikaCode; rows with no panel code expect the 0
        // left by init.
        QTEST(VorikaCode::Instance()->panelId, "panelId");
    }

private:
    TempRoot m_root; // the settings that hold the panel-code key
};

VK7_TEST(tst_ReaderGrammar)
#include "tst_readergrammar.moc"
