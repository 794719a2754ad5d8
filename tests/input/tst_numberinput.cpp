#include "inputfixture.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "windowtap.h"

#include "input/englishtavrinpinyin.h"
#include "input/englishtavrinpinyin_p.h"
#include "input/inputcontext.h"
#include "input/keyboarddialog.h"
#include "input/numberinputpanel.h"
#include "input/numberinputpanel_p.h"
#include "input/numberinputpanelcontext.h"
#include "input/tavrinim.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>

namespace {

// A press on a window without the focus asks for its activation, which the
// window system grants only after the tap (an X server without a window
// manager does so): grant() is that moment.
class PressActivates : public QObject
{
public:
    explicit PressActivates(QWindow *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && QGuiApplication::focusWindow() != m_window)
            m_asked = true;
        return false;
    }
    void grant()
    {
        if (m_asked)
            m_window->requestActivate();
    }

private:
    QWindow *m_window;
    bool m_asked = false;
};

} // namespace

// The application-wide numeric keypad: where it opens, what its keys type.
class tst_NumberInput : public QObject
{
    Q_OBJECT

    NumberInputPanel *panel() const { return g_ic->panel(); }

private slots:
    void placement_data()
    {
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("below, left edges") << QRect(10, 10, 100, 40) << QPoint(10, 52);
        QTest::newRow("right edges aligned") << QRect(700, 100, 90, 40) << QPoint(310, 142);
        QTest::newRow("exactly 800 fits") << QRect(320, 100, 50, 40) << QPoint(320, 142);
        QTest::newRow("too narrow: x 2") << QRect(400, 100, 50, 40) << QPoint(2, 142);
        QTest::newRow("above") << QRect(10, 500, 50, 40) << QPoint(10, 302);
        QTest::newRow("exactly 600 fits") << QRect(10, 362, 50, 40) << QPoint(10, 404);
        QTest::newRow("too tall: y 2") << QRect(10, 150, 50, 400) << QPoint(10, 2);
    }
    void placement()
    {
        QFETCH(QRect, field);
        QFETCH(QPoint, expected);
        InputRoot root;
        QCOMPARE(g_ic->panelpos(field.x(), field.y(), field.height(), field.width()), expected);
    }

    void tapOpensKeypadBesideFieldAndKeysReachIt()
    {
        // A long press is a second of instrument time: at full speed a tap on
        // a busy machine stays a tap.
        TimeScaleFloor floor(1.0);
        InputRoot root;
        QWidget form(nullptr, Qt::FramelessWindowHint);
        form.setGeometry(100, 450, 400, 120);
        auto *edit = new QLineEdit(&form);
        edit->setGeometry(10, 10, 120, 30);
        auto *spin = new QSpinBox(&form);
        spin->setGeometry(200, 10, 120, 30);
        spin->setRange(-100, 500);
        QVERIFY(showActive(&form));
        QSignalSpy shown(g_ic, &NumberInputPanelContext::panelshow);
        QSignalSpy hidden(g_ic, &NumberInputPanelContext::panelhide);

        tap(edit);
        QVERIFY(panel()->isVisible());
        QCOMPARE(panel()->pos(), QPoint(110, 460 - 196 - 2)); // no room below: above
        QCOMPARE(shown.count(), 1);
        QVERIFY(QApplication::focusWidget() == edit); // the keypad takes no focus

        const Ui::NumberInput &keys = panel()->form();
        for (TVXPushButton *key : {keys.panelButton_1, keys.panelButton_2, keys.Button_dot,
                                   keys.panelButton_5, keys.Button_minus, keys.panelButton_0})
            tap(key);
        QCOMPARE(edit->text(), QStringLiteral("12.5-0"));
        tap(keys.Button_back);
        tap(keys.Button_back);
        QCOMPARE(edit->text(), QStringLiteral("12.5"));

        // A long press on "." types nothing; on a digit it types once. The
        // release's delay stamps it that much after the press.
        QTest::mousePress(keys.Button_dot, Qt::LeftButton);
        QTest::mouseRelease(keys.Button_dot, Qt::LeftButton, {}, QPoint(), Clock::scaled(1100));
        QCOMPARE(edit->text(), QStringLiteral("12.5"));
        QTest::mousePress(keys.panelButton_7, Qt::LeftButton);
        QTest::mouseRelease(keys.panelButton_7, Qt::LeftButton, {}, QPoint(), Clock::scaled(1100));
        QCOMPARE(edit->text(), QStringLiteral("12.57"));

        // A second field: hidden on the focus change, shown again beside it.
        tap(spin);
        QVERIFY(panel()->isVisible());
        QCOMPARE(panel()->pos(), QPoint(300, 460 - 196 - 2));
        QCOMPARE(shown.count(), 2);
        spin->selectAll();
        tap(keys.panelButton_4);
        tap(keys.panelButton_2);
        QCOMPARE(spin->value(), 42);
        tap(keys.Button_dot); // the spin box's own validator refuses it
        QCOMPARE(spin->value(), 42);
        QCOMPARE(hidden.count(), 0); // focus changes hide without panelhide()

        // Closing request: hidden, still no panelhide(); only OK sends it.
        QVERIFY(InputContext::sendPanelRequest(spin, QEvent::CloseSoftwareInputPanel));
        QVERIFY(!panel()->isVisible());
        QCOMPARE(hidden.count(), 0);
        tap(spin);
        tap(keys.Button_ok);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(hidden.count(), 1);
    }

    // Number fields live on modal screens: the keypad floats beside them and
    // must take the touches the modal screen would block for other windows.
    void keypadTakesTouchesBesideModalScreen()
    {
        InputRoot root;
        QDialog screen(nullptr, Qt::FramelessWindowHint);
        screen.setGeometry(0, 0, 800, 600);
        auto *code = new QLineEdit(&screen);
        code->setGeometry(200, 99, 371, 31);
        auto *age = new QLineEdit(&screen);
        age->setGeometry(200, 20, 100, 31);
        screen.setWindowModality(Qt::ApplicationModal);
        QVERIFY(showActive(&screen));
        QSignalSpy hidden(g_ic, &NumberInputPanelContext::panelhide);
        const Ui::NumberInput &keys = panel()->form();

        windowTap(code);
        QVERIFY(panel()->isVisible());
        for (TVXPushButton *key : {keys.panelButton_4, keys.panelButton_2, keys.Button_back,
                                   keys.panelButton_7})
            windowTap(key);
        QCOMPARE(code->text(), QStringLiteral("47"));
        // OK closes it, so the screen's buttons beneath are free again.
        windowTap(keys.Button_ok);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(hidden.count(), 1);

        // The next field of the same screen: the keypad opens beside it.
        windowTap(age);
        QVERIFY(panel()->isVisible());
        windowTap(keys.panelButton_9);
        windowTap(keys.Button_ok);
        QCOMPARE(age->text(), QStringLiteral("9"));
        QCOMPARE(code->text(), QStringLiteral("47"));
        QVERIFY(!panel()->isVisible());
    }

    // Right after a message box is closed by a tap, the first tap on the
    // field that kept the focus opens its keypad or keyboard, and what is
    // typed goes into that field, not into its neighbour.
    void firstTapAfterAMessageBoxOpensThePanel_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("keypad") << false;
        QTest::newRow("keyboard") << true;
    }
    void firstTapAfterAMessageBoxOpensThePanel()
    {
        QFETCH(bool, keyboard);
        InputRoot root;
        QDialog screen(nullptr, Qt::FramelessWindowHint);
        screen.setGeometry(0, 0, 800, 600);
        auto *field = new QLineEdit(&screen);
        field->setGeometry(200, 20, 100, 31);
        auto *other = new QLineEdit(&screen);
        other->setGeometry(200, 99, 100, 31);
        auto *im = new TavrinIM(false);
        if (keyboard)
            InputContext::setInputContext(field, im);
        else
            delete im;
        auto *next = new TVXPushButton(&screen);
        next->setGeometry(500, 500, 130, 42);
        QPointer<myMessageBox> box;
        connect(next, &TVXPushButton::clicked, &screen, [&] {
            myMessageBox refusal(QStringLiteral("请输入病人年龄"), 1);
            box = &refusal;
            refusal.exec();
        });
        screen.setWindowModality(Qt::ApplicationModal);
        QVERIFY(showActive(&screen));
        field->setFocus();

        // The box comes up inside the tap on Next; a tap on its button closes it.
        QTimer::singleShot(0, &screen, [&] {
            QTRY_VERIFY(box && box->isVisible() && box->isActiveWindow());
            windowTap(box->findChildren<TVXPushButton *>().value(0));
        });
        windowTap(next);
        QVERIFY(!box);
        QVERIFY(!QGuiApplication::focusWindow()); // the box's window went, none has it
        PressActivates activation(screen.windowHandle());
        windowTap(field);
        activation.grant();
        QTRY_VERIFY(QApplication::focusWidget() == field);
        if (keyboard) {
            auto *board = qobject_cast<EnglishTavrinPinyin *>(im->keyboard());
            QVERIFY(board);
            QVERIFY(board->isVisible());
            windowTap(
                    board->key(EnglishTavrinPinyin::english_tavrin_lower_letter.indexOf("a") + 1));
            windowTap(board->form().pushButton_ok);
            QCOMPARE(field->text(), QStringLiteral("a"));
        } else {
            QVERIFY(panel()->isVisible());
            const Ui::NumberInput &keys = panel()->form();
            windowTap(keys.panelButton_2);
            windowTap(keys.panelButton_2);
            windowTap(keys.Button_ok);
            QCOMPARE(field->text(), QStringLiteral("22"));
        }
        QCOMPARE(other->text(), QString());
    }

    void onlyEditableFieldsWithoutOwnContextOpenIt()
    {
        InputRoot root;
        QWidget form;
        form.resize(400, 300);
        auto *readOnly = new QLineEdit(&form);
        readOnly->setReadOnly(true);
        auto *text = new QLineEdit(&form);
        text->move(0, 50);
        auto *im = new TavrinIM(false);
        InputContext::setInputContext(text, im);
        QVERIFY(showActive(&form));

        tap(readOnly);
        QVERIFY(!panel()->isVisible());
        tap(text);
        QVERIFY(!panel()->isVisible());
        QVERIFY(im->keyboard()->isVisible());
        im->keyboard()->close();
    }

    void keysWithoutServedFieldDoNothing()
    {
        InputRoot root;
        NumberInputPanelContext context;
        {
            QLineEdit edit;
            context.setFocusWidget(&edit);
        }
        QVERIFY(!context.focusWidget());
        context.sendCharacter(QLatin1Char('1')); // must not touch a dead widget
        context.sendKey(Qt::Key_Backspace);
    }

    void sharedContextIsDeletedOnceWithItsLastField()
    {
        InputRoot root;
        QPointer<TavrinIM> im = new TavrinIM(true);
        QPointer<QWidget> keyboard = im->keyboard();
        auto *first = new QLineEdit;
        auto *second = new QLineEdit;
        InputContext::setInputContext(first, im);
        InputContext::setInputContext(second, im);
        QCOMPARE(InputContext::inputContext(first), im.data());
        delete first;
        QVERIFY(im);
        delete second;
        QVERIFY(!im);
        flushDeletes();
        QVERIFY(!keyboard);

        // Re-assigning a field's context releases the old one.
        QPointer<TavrinIM> old = new TavrinIM(false);
        QLineEdit field;
        InputContext::setInputContext(&field, old);
        InputContext::setInputContext(&field, new TavrinIM(false));
        QVERIFY(!old);
        QCOMPARE(InputContext::inputContext(nullptr), g_ic);
    }
};

VK7_TEST(tst_NumberInput)
#include "tst_numberinput.moc"
