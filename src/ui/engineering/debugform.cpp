/*
 * Builds the whole engineering dialog in code, with no form file: Ui::Debug::setupUi fills a fixed
 * 800×550 dialog with a 650-pixel-wide tab widget of seven pages and a 150-pixel button column on
 * its right. Small helpers in the anonymous namespace create a widget, give it an object name and
 * return it typed, so that one expression can create a widget and store it in a member. Most
 * widgets are made without a parent and are reparented when a layout installed on a tab or group
 * box takes them. The few placed by absolute geometry instead get their parent directly. Captions
 * go through text(), so they all share one translation context, while plain numbers and symbols
 * are not translated. Lambdas inside setupUi write the widgets they create back into members
 * through pointer references, so those members are set once each call returns.
 */
#include "debugdialog_p.h"

#include "widgets/tvxpushbutton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace {

// Looks every caption up under the single context "DebugDialog". With no translation installed, Qt
// returns the source text, so the original captions show unchanged.
QString text(const char *source)
{
    return QCoreApplication::translate("DebugDialog", source);
}

// Keeps the concrete type W in the return value, so calls such as setRange or addItems can follow
// straight on the returned pointer.
template<typename W>
W *named(W *w, const QString &name)
{
    // Object names are set on every member widget. The dialog's own name is also what the style
    // sheet selector in setupUi matches.
    w->setObjectName(name);
    return w;
}

// The parent is left null by every caller here. The widget gets its owner when a layout adds it.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent = nullptr)
{
    return named(new QPushButton(caption, parent), name);
}

// The range is set before the value, and QSpinBox clamps values to its range. So with the default
// value of 0 and a minimum of 10, as for delay_linear, the box starts at 10, not 0.
QSpinBox *spin(const QString &name, int min, int max, int value = 0)
{
    auto *s = named(new QSpinBox, name);
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QComboBox *combo(const QString &name, const QStringList &items)
{
    // Adding items to an empty combo box makes index 0 current, so every combo built here starts
    // on its first entry.
    auto *c = named(new QComboBox, name);
    c->addItems(items);
    return c;
}

// With the default empty caption, the label starts blank until code sets its text.
QLabel *label(const QString &name, const QString &caption = QString())
{
    return named(new QLabel(caption), name);
}

QListWidget *list(const QString &name)
{
    return named(new QListWidget, name);
}

// Nine wavelength strings whose order is shared by the wavelength lists, the DA rows, the
// dark-current rows and the factory DA rows. Index w therefore names the same wavelength in each
// of them.
const char *const kWaves[9] = {"340", "405", "450", "505", "546", "600", "630", "700", "800"};

// Returns "1" to "29", so combo index i stands for hole i + 1. The 1..29 range of spinBox_15
// matches this count.
QStringList holes()
{
    QStringList h;
    for (int i = 1; i <= 29; ++i)
        h << QString::number(i);
    return h;
}

// Ten entries: the nine wavelengths with an "nm" suffix, then "WHT" at index 9. A fresh list is
// built for each combo that uses it.
QStringList lambdas()
{
    QStringList l;
    for (const char *w : kWaves)
        l << QStringLiteral("%1nm").arg(QLatin1String(w));
    return l << QStringLiteral("WHT");
}

} // namespace

namespace Ui {

// The dialog must be non-null. All geometry below assumes the fixed 800×550 size set here: tabs
// cover x 0..650 and the button column covers x 650..800.
void Debug::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Debug"));
    dialog->resize(800, 550);
    dialog->setFixedSize(800, 550);
    // The id selector applies the background only to a dialog whose object name is "Debug", which
    // is why the name is set first. Renaming the dialog drops the background.
    dialog->setStyleSheet(QStringLiteral("QDialog#Debug{border-image: url(:/images/bg_s.png);}"));

    tabWidget = named(new QTabWidget(dialog), QStringLiteral("tabWidget"));
    // The tab widget is placed by absolute geometry rather than a layout, so its width has to stay
    // in step with the column frame's x of 650.
    tabWidget->setGeometry(0, 0, 650, 550);

    // Tab 0: motor and heater.
    tab = named(new QWidget, QStringLiteral("tab"));
    {
        // Grid: the slider spans rows 0–4 in column 0, and the LCD spans columns 1–2 of row 0. The
        // buttons fill rows 1–6, and rows 5 and 6 lie below the slider.
        auto *motor = named(new QGroupBox(text("电机控制：")), QStringLiteral("groupBox_motor"));
        auto *g = new QGridLayout(motor);
        verticalSlider = named(new QSlider(Qt::Vertical), QStringLiteral("verticalSlider"));
        // The run command carries rpm / 25 in one byte: 6375 rpm at most.
        verticalSlider->setRange(0, 6375);
        // Arrow keys move the slider by 10 rpm at a time.
        verticalSlider->setSingleStep(10);
        verticalSlider->setValue(0);
        // Five digits leave room for the slider's four-digit maximum of 6375.
        lcdNumber_2 = named(new QLCDNumber(5), QStringLiteral("lcdNumber_2"));
        lcdNumber_2->setMinimumHeight(40);
        // These captions are bare numbers and do not go through text(), so they are never
        // translated.
        pushButton_1200 = button(QStringLiteral("pushButton_1200"), QStringLiteral("1200"));
        pushButton_5000 = button(QStringLiteral("pushButton_5000"), QStringLiteral("5000"));
        pushButton_5500 = button(QStringLiteral("pushButton_5500"), QStringLiteral("5500"));
        pushButton_6000 = button(QStringLiteral("pushButton_6000"), QStringLiteral("6000"));
        pushButton_adjust = button(QStringLiteral("pushButton_adjust"), text("调速"));
        pushButton_Run = button(QStringLiteral("pushButton_Run"), text("启动"));
        pushButton_Stop = button(QStringLiteral("pushButton_Stop"), text("停止"));
        pushButton_Clockwise = button(QStringLiteral("pushButton_Clockwise"), text("正转"));
        pushButton_Unclockwise = button(QStringLiteral("pushButton_Unclockwise"), text("反转"));
        pushButton_setbldc = button(QStringLiteral("pushButton_setbldc"), text("力矩设置"));
        // Disabled, so the user cannot type in it. Code can still set its text, and the box serves
        // as a display.
        lineEdit_getbldc = named(new QLineEdit, QStringLiteral("lineEdit_getbldc"));
        lineEdit_getbldc->setEnabled(false);
        g->addWidget(verticalSlider, 0, 0, 5, 1);
        g->addWidget(lcdNumber_2, 0, 1, 1, 2);
        g->addWidget(pushButton_1200, 1, 1);
        g->addWidget(pushButton_5000, 1, 2);
        g->addWidget(pushButton_5500, 2, 1);
        g->addWidget(pushButton_6000, 2, 2);
        g->addWidget(pushButton_adjust, 3, 1);
        g->addWidget(pushButton_Run, 3, 2);
        g->addWidget(pushButton_Stop, 4, 1);
        g->addWidget(pushButton_Clockwise, 5, 1);
        g->addWidget(pushButton_Unclockwise, 5, 2);
        g->addWidget(pushButton_setbldc, 6, 1);
        g->addWidget(lineEdit_getbldc, 6, 2);

        auto *heat = named(new QGroupBox(text("温度控制")), QStringLiteral("groupBox_temp"));
        auto *h = new QGridLayout(heat);
        doubleSpinBox = named(new QDoubleSpinBox, QStringLiteral("doubleSpinBox"));
        // Target temperature can be entered from 0 to 40 inclusive.
        doubleSpinBox->setRange(0.0, 40.0);
        // The board takes whole degrees: what is shown is what is sent.
        doubleSpinBox->setDecimals(0);
        doubleSpinBox->setSingleStep(1.0);
        pushButton_38 = button(QStringLiteral("pushButton_38"), text("调温"));
        pushButton_43 = button(QStringLiteral("pushButton_43"), text("停止加热"));
        doubleSpinBox_tempadjust
                = named(new QDoubleSpinBox, QStringLiteral("doubleSpinBox_tempadjust"));
        // Correction is limited to ±5 with two decimals, so values such as -0.25 can be entered.
        // Typing keeps the 0.01 resolution, even though the arrow step stays at the default 1.0.
        doubleSpinBox_tempadjust->setRange(-5.0, 5.0);
        doubleSpinBox_tempadjust->setDecimals(2);
        pushButton_Tempadjust_hand
                = button(QStringLiteral("pushButton_Tempadjust_hand"), text("温度手动校正"));
        pushButton_Tempadjust_auto
                = button(QStringLiteral("pushButton_Tempadjust_auto"), text("温度自动校正"));
        lineEdit = named(new QLineEdit, QStringLiteral("lineEdit"));
        // Disabled for the same reason as lineEdit_getbldc: it displays values without being
        // editable.
        lineEdit->setEnabled(false);
        h->addWidget(doubleSpinBox, 0, 0);
        h->addWidget(pushButton_38, 1, 0);
        h->addWidget(pushButton_43, 2, 0);
        h->addWidget(doubleSpinBox_tempadjust, 3, 0);
        h->addWidget(pushButton_Tempadjust_hand, 4, 0);
        h->addWidget(pushButton_Tempadjust_auto, 5, 0);
        h->addWidget(lineEdit, 6, 0);

        // Installing the layout on tab reparents both group boxes to it. The 3:2 stretch gives the
        // motor group three fifths of any spare width.
        auto *row = new QHBoxLayout(tab);
        row->addWidget(motor, 3);
        row->addWidget(heat, 2);
    }
    // addTab takes ownership of the page. The title is left empty here.
    tabWidget->addTab(tab, QString());

    // Tab 1: DA levels and positioning data.
    auto *tab_2 = named(new QWidget, QStringLiteral("tab_2"));
    {
        // boxes, buttons and the captions list below are parallel: entry i of each belongs to the
        // same DA row. The 15 entries must stay in the same order in all three.
        static const char *const boxes[15]
                = {"spinBox_340", "spinBox_405",  "spinBox_450", "spinBox_505", "spinBox_546",
                   "spinBox_600", "spinBox_630",  "spinBox_700", "spinBox_800", "spinBox_wht",
                   "spinBox_ir",  "spinBox_cuvt", "spinBox_p12", "spinBox_n12", "spinBox_agnd"};
        // The button object names are not in numeric order, but their position in this array is
        // what ties each button to its row.
        static const char *const buttons[15]
                = {"pushButton_16", "pushButton_17", "pushButton_20", "pushButton_21",
                   "pushButton_23", "pushButton_24", "pushButton_25", "pushButton_26",
                   "pushButton_27", "pushButton_28", "pushButton_32", "pushButton_33",
                   "pushButton_29", "pushButton_34", "pushButton_36"};
        // Builds the 15 captions in the same order as boxes: nine wavelengths, WHT, IR current,
        // CUV_T, +12V, -12V and AGND.
        QStringList captions;
        for (const char *w : kWaves)
            captions << QStringLiteral("%1nm").arg(QLatin1String(w));
        captions << QStringLiteral("WHT") << text("IR电流") << QStringLiteral("CUV_T")
                 << QStringLiteral("+12V") << QStringLiteral("-12V") << QStringLiteral("AGND");
        auto *da = named(new QGroupBox(text("DA调试：")), QStringLiteral("groupBox_da"));
        auto *g = new QGridLayout(da);
        for (int i = 0; i < 15; ++i) {
            // Each DA level ranges over 1..255 and starts at 1.
            daBox[i] = spin(QLatin1String(boxes[i]), 1, 255, 1);
            daSet[i] = button(QLatin1String(buttons[i]), text("确定"));
            // Rows 0–7 use columns 0–2 and the rest use columns 3–5. For example, i = 9 (WHT)
            // lands in row 1, with its label in column 3, box in 4 and button in 5.
            const int col = (i / 8) * 3;
            g->addWidget(new QLabel(captions.at(i)), i % 8, col);
            g->addWidget(daBox[i], i % 8, col + 1);
            g->addWidget(daSet[i], i % 8, col + 2);
        }
        // Positioning group: the zero and non-zero values share row 0, and the correction label
        // spans three columns of row 1 beside the read button.
        auto *pos = named(new QGroupBox(text("定位数据")), QStringLiteral("groupBox_position"));
        auto *p = new QGridLayout(pos);
        label_zero = label(QStringLiteral("label_zero"));
        label_nonzero = label(QStringLiteral("label_nonzero"));
        label_correction = label(QStringLiteral("label_correction"));
        pushButton_11 = button(QStringLiteral("pushButton_11"), text("读取定位"));
        p->addWidget(new QLabel(text("零点")), 0, 0);
        p->addWidget(label_zero, 0, 1);
        p->addWidget(new QLabel(text("非零")), 0, 2);
        p->addWidget(label_nonzero, 0, 3);
        p->addWidget(label_correction, 1, 0, 1, 3);
        p->addWidget(pushButton_11, 1, 3);
        // The DA group takes three quarters of the spare height and the positioning group one
        // quarter.
        auto *col = new QVBoxLayout(tab_2);
        col->addWidget(da, 3);
        col->addWidget(pos, 1);
    }
    tabWidget->addTab(tab_2, QString());

    // Tab 2: channel lists, wave plot (placed by the screen), multiplexer, exposure.
    tab_3 = named(new QWidget, QStringLiteral("tab_3"));
    {
        // Creates a 135×260 frame at x, parented directly to tab_3 because tab_3 has no layout.
        // The list and the two labels are handed back through the reference parameters, so
        // listWidget, label_8 and the rest are set once each call returns.
        const auto channel = [&](const QString &caption, const char *name, QListWidget *&l,
                                 const char *n1, QLabel *&l1, const char *n2, QLabel *&l2, int x) {
            auto *frame = new QWidget(tab_3);
            // All frames sit at y 0 and are 260 pixels tall. The lower block at y 262 relies on
            // that height.
            frame->setGeometry(x, 0, 135, 260);
            auto *v = new QVBoxLayout(frame);
            v->setContentsMargins(2, 2, 2, 2);
            v->addWidget(new QLabel(caption));
            l = list(QLatin1String(name));
            v->addWidget(l);
            l1 = label(QLatin1String(n1));
            l2 = label(QLatin1String(n2));
            v->addWidget(l1);
            v->addWidget(l2);
        };
        // Channel 1 sits at x 0 and channel 2 at x 425, so x 135 to 425 of the top band holds no
        // widget from this code.
        channel(text("通道1："), "listWidget", listWidget, "label_8", label_8, "label_2", label_2,
                0);
        channel(text("通道2："), "listWidget_2", listWidget_2, "label_3", label_3, "label_4",
                label_4, 425);

        auto *lower = new QWidget(tab_3);
        // The lower block starts just under the 260-pixel channel frames and takes the full tab
        // width.
        lower->setGeometry(0, 262, 645, 250);
        auto *g = new QGridLayout(lower);
        pushButton_44 = button(QStringLiteral("pushButton_44"), text("强制采集"));
        QStringList digits;
        for (int i = 0; i <= 9; ++i)
            digits << QString::number(i);
        // Offers the digits 0 to 9, with 0 current at start.
        comboBox = combo(QStringLiteral("comboBox"), digits);
        pushButton_40 = button(QStringLiteral("pushButton_40"), text("获取数据"));
        // Same order and length as the DA captions, except that the IR entry is the untranslated
        // "IR". Combo index k therefore names the same source as DA row k.
        QStringList mux;
        for (const char *w : kWaves)
            mux << QStringLiteral("%1nm").arg(QLatin1String(w));
        mux << QStringLiteral("WHT") << QStringLiteral("IR") << QStringLiteral("CUV_T")
            << QStringLiteral("+12V") << QStringLiteral("-12V") << QStringLiteral("AGND");
        auto *muxGroup = named(new QGroupBox(text("多路开关调试：")), QStringLiteral("groupBox"));
        auto *m = new QGridLayout(muxGroup);
        comboBox_1 = combo(QStringLiteral("comboBox_1"), mux);
        comboBox_2 = combo(QStringLiteral("comboBox_2"), mux);
        m->addWidget(new QLabel(text("通道1：")), 0, 0);
        m->addWidget(comboBox_1, 0, 1);
        m->addWidget(new QLabel(text("通道2：")), 1, 0);
        m->addWidget(comboBox_2, 1, 1);
        groupBox_2 = named(new QGroupBox(text("曝光控制")), QStringLiteral("groupBox_2"));
        auto *e = new QGridLayout(groupBox_2);
        // Delay 0..1024 from 0. Hole 1..29 starting at 28, matching the 29 entries of holes().
        // Count 1..10 starting at 10.
        spinBox_14 = spin(QStringLiteral("spinBox_14"), 0, 1024);
        spinBox_15 = spin(QStringLiteral("spinBox_15"), 1, 29, 28);
        spinBox_16 = spin(QStringLiteral("spinBox_16"), 1, 10, 10);
        pushButton_18 = button(QStringLiteral("pushButton_18"), text("定位曝光"));
        pushButton_19 = button(QStringLiteral("pushButton_19"), text("强制曝光"));
        e->addWidget(new QLabel(text("延时")), 0, 0);
        e->addWidget(spinBox_14, 0, 1);
        e->addWidget(new QLabel(text("孔位")), 1, 0);
        e->addWidget(spinBox_15, 1, 1);
        e->addWidget(new QLabel(text("次数")), 2, 0);
        e->addWidget(spinBox_16, 2, 1);
        e->addWidget(pushButton_18, 3, 0);
        e->addWidget(pushButton_19, 3, 1);
        // Left column holds the two buttons and the digit combo. The multiplexer and exposure
        // groups each span rows 0–2 in columns 1 and 2.
        g->addWidget(pushButton_44, 0, 0);
        g->addWidget(comboBox, 1, 0);
        g->addWidget(pushButton_40, 2, 0);
        g->addWidget(muxGroup, 0, 1, 3, 1);
        g->addWidget(groupBox_2, 0, 2, 3, 1);
    }
    tabWidget->addTab(tab_3, QString());

    // Tab 3: the performance tests and the service pages, one page per list row.
    auto *tab_4 = named(new QWidget, QStringLiteral("tab_4"));
    {
        // Row i of this list and page i of stackedWidget describe the same item: 11 rows, and 11
        // pages added below in the same order. Inserting a page anywhere else shifts every later
        // page against its row.
        listWidget_7 = list(QStringLiteral("listWidget_7"));
        listWidget_7->addItems({text("杂散光"), text("线性范围"), text("准确度"), text("稳定性"),
                                text("重复性"), text("温度波动"), text("串口测试"),
                                text("网口测试"), text("MAC设置"), text("机器编号"),
                                text("自动调试")});
        // The fixed width leaves all spare width to the stacked pages, which have stretch 1.
        listWidget_7->setFixedWidth(120);
        stackedWidget = named(new QStackedWidget, QStringLiteral("stackedWidget"));
        auto *row = new QHBoxLayout(tab_4);
        row->addWidget(listWidget_7);
        row->addWidget(stackedWidget, 1);

        // keys[t] is the object-name suffix for test t. Because pages index these arrays with
        // Slight, Linear, Accr, Stab and Repeat, this order has to follow those values.
        static const char *const keys[TestCount] = {"slight", "linear", "accr", "stab", "repeat"};
        for (int t = 0; t < TestCount; ++t) {
            const QString k = QLatin1String(keys[t]);
            // Each test gets its own start button, two hole combos, two wavelength combos and a
            // cuvette check box. For example, t = 0 yields "start_slight" and "testhole_slight".
            startTest[t] = button(QStringLiteral("start_") + k, text("开始检测"));
            // Both hole combos start on hole 1, and both wavelength combos on 340nm.
            testhole[t] = combo(QStringLiteral("testhole_") + k, holes());
            conthole[t] = combo(QStringLiteral("conthole_") + k, holes());
            lambda1[t] = combo(QStringLiteral("lambda1_") + k, lambdas());
            lambda2[t] = combo(QStringLiteral("lambda2_") + k, lambdas());
            colorimetry[t] = named(new QCheckBox(text("比色皿")),
                                   QStringLiteral("checkBox_colorimetry_") + k);
        }
        // Hole, wavelength and cuvette choice of one test, in a grid.
        const auto selection = [&](int t, QGridLayout *g, int row0) {
            // Uses rows row0 to row0 + 2 across four columns. Every caller passes 0, so its own
            // widgets start at row 3.
            g->addWidget(new QLabel(text("检测孔")), row0, 0);
            g->addWidget(testhole[t], row0, 1);
            g->addWidget(new QLabel(text("对比孔")), row0, 2);
            g->addWidget(conthole[t], row0, 3);
            g->addWidget(new QLabel(text("λ1波长")), row0 + 1, 0);
            g->addWidget(lambda1[t], row0 + 1, 1);
            g->addWidget(new QLabel(text("λ2波长")), row0 + 1, 2);
            g->addWidget(lambda2[t], row0 + 1, 3);
            g->addWidget(colorimetry[t], row0 + 2, 0, 1, 2);
            g->addWidget(startTest[t], row0 + 2, 2, 1, 2);
        };
        // Adds the page to stackedWidget at once, so the order of page() calls fixes the stack
        // index. Returns a grid installed on the page's group box, and can hand the box back
        // through box.
        const auto page = [&](const char *name, const QString &caption, QGroupBox **box = nullptr) {
            auto *p = named(new QWidget, QLatin1String(name));
            auto *v = new QVBoxLayout(p);
            auto *group = new QGroupBox(caption);
            v->addWidget(group);
            if (box)
                *box = group;
            stackedWidget->addWidget(p);
            return new QGridLayout(group);
        };
        // Three result lists under their captions: A1, A2 and delta-A of a
        // test, or the pair series' ten-shot, single-shot and delta-A lists.
        const auto results = [&](QGridLayout *g, int row, const QString &key, QListWidget *&l1,
                                 QLabel *&c1, QListWidget *&l2, QLabel *&c2, QListWidget *&l3,
                                 QLabel *&c3) {
            // An empty key selects the fixed names of the stability series. Those captions are
            // created blank, so the caller sets c1 and c2 afterwards.
            if (key.isEmpty()) {
                l1 = list(QStringLiteral("listWidget_stab_ten"));
                c1 = label(QStringLiteral("stab_ten"));
                l2 = list(QStringLiteral("listWidget_stab_only"));
                c2 = label(QStringLiteral("stab_only"));
                l3 = list(QStringLiteral("listWidget_stab_a_whole"));
                c3 = label(QStringLiteral("stab_deltaA_whole"), QStringLiteral("△A"));
            } else {
                // For key "stab", this gives "listWidget_stab_a1", "stab_A1" and so on, each
                // caption carrying its A1, A2 or △A text.
                l1 = list(QStringLiteral("listWidget_%1_a1").arg(key));
                c1 = label(QStringLiteral("%1_A1").arg(key), QStringLiteral("A1"));
                l2 = list(QStringLiteral("listWidget_%1_a2").arg(key));
                c2 = label(QStringLiteral("%1_A2").arg(key), QStringLiteral("A2"));
                l3 = list(QStringLiteral("listWidget_%1_a").arg(key));
                c3 = label(QStringLiteral("%1_deltaA").arg(key), QStringLiteral("△A"));
            }
            QLabel *captions[3] = {c1, c2, c3};
            QListWidget *lists[3] = {l1, l2, l3};
            for (int i = 0; i < 3; ++i) {
                // i * 4 / 3 gives columns 0, 1 and 2. The third item spans two columns, so the
                // three lists fill columns 0–3. Captions go in row and lists in row + 1, which
                // leaves row + 2 free for the caller.
                g->addWidget(captions[i], row, i * 4 / 3, 1, i == 2 ? 2 : 1);
                g->addWidget(lists[i], row + 1, i * 4 / 3, 1, i == 2 ? 2 : 1);
            }
        };
        // The four AD values of a measurement, in one row.
        const auto adLabels = [](QGridLayout *g, int row, QLabel *a, QLabel *b, QLabel *c,
                                 QLabel *d) {
            // Callers pass the readings in the order I0 at λ1, I0 at λ2, I1 at λ1, I1 at λ2, one
            // per column.
            g->addWidget(a, row, 0);
            g->addWidget(b, row, 1);
            g->addWidget(c, row, 2);
            g->addWidget(d, row, 3);
        };

        // Stray-light page rows: selection 0–2, reagent 3, readings 4, A values 5 and result 6.
        // The stretch on row 7 keeps them packed at the top.
        QGridLayout *g = page("page_slight", text("杂散光"));
        selection(Slight, g, 0);
        comboBox_analyzeType
                = combo(QStringLiteral("comboBox_analyzeType"), {text("亚硝酸盐"), text("纯化水")});
        g->addWidget(new QLabel(text("试剂")), 3, 0);
        g->addWidget(comboBox_analyzeType, 3, 1);
        label_I0wl1 = label(QStringLiteral("label_I0wl1"), QStringLiteral("I01"));
        label_I0wl2 = label(QStringLiteral("label_I0wl2"), QStringLiteral("I02"));
        label_I1wl1 = label(QStringLiteral("label_I1wl1"), QStringLiteral("I11"));
        label_I1wl2 = label(QStringLiteral("label_I1wl2"), QStringLiteral("I12"));
        A1_slight = label(QStringLiteral("A1_slight"), QStringLiteral("A1:"));
        A2_slight = label(QStringLiteral("A2_slight"), QStringLiteral("A2:"));
        DeltaA_slight = label(QStringLiteral("DeltaA_slight"), QStringLiteral("△A:"));
        label_slightResult = label(QStringLiteral("label_slightResult"), text("结果:"));
        adLabels(g, 4, label_I0wl1, label_I0wl2, label_I1wl1, label_I1wl2);
        g->addWidget(A1_slight, 5, 0);
        g->addWidget(A2_slight, 5, 1);
        g->addWidget(DeltaA_slight, 5, 2, 1, 2);
        g->addWidget(label_slightResult, 6, 0, 1, 4);
        g->setRowStretch(7, 1);

        g = page("page_linear", text("吸光度线性范围"));
        selection(Linear, g, 0);
        // Seven counts from 5 to 11, with "5" current at start.
        linearCnt = combo(QStringLiteral("linearCnt"),
                          {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                           QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                           QStringLiteral("11")});
        linearCnt_Sure = button(QStringLiteral("linearCnt_Sure"), text("确定"));
        // Both boxes start at 0 and are clamped up by their minimums, so the delay shows 10 and
        // the count shows 1.
        delay_linear = spin(QStringLiteral("delay_linear"), 10, 100);
        times_linear = spin(QStringLiteral("times_linear"), 1, 100);
        g->addWidget(linearCnt, 3, 0);
        g->addWidget(linearCnt_Sure, 3, 1);
        {
            auto *current = new QHBoxLayout;
            // Starts with no items. Only the count combo and its button are filled here.
            linear_currentCnt = named(new QComboBox, QStringLiteral("linear_currentCnt"));
            current->addWidget(new QLabel(text("当前第")));
            current->addWidget(linear_currentCnt);
            current->addWidget(new QLabel(text("次")));
            // The nested row layout lets the three-part counter share columns 2–3 of row 3.
            g->addLayout(current, 3, 2, 1, 2);
        }
        g->addWidget(new QLabel(text("间隔时间")), 4, 0);
        g->addWidget(delay_linear, 4, 1);
        g->addWidget(new QLabel(text("测试次数")), 4, 2);
        g->addWidget(times_linear, 4, 3);
        listWidget_linear_absb = list(QStringLiteral("listWidget_linear_absb"));
        listWidget_linear_relativeoffset = list(QStringLiteral("listWidget_linear_relativeoffset"));
        g->addWidget(new QLabel(text("吸光度结果")), 5, 0, 1, 2);
        g->addWidget(new QLabel(text("相对偏差")), 5, 2, 1, 2);
        g->addWidget(listWidget_linear_absb, 6, 0, 1, 2);
        g->addWidget(listWidget_linear_relativeoffset, 6, 2, 1, 2);
        linear_I0wl1 = label(QStringLiteral("linear_I0wl1"), QStringLiteral("I01"));
        linear_I0wl2 = label(QStringLiteral("linear_I0wl2"), QStringLiteral("I02"));
        linear_I1wl1 = label(QStringLiteral("linear_I1wl1"), QStringLiteral("I11"));
        linear_I1wl2 = label(QStringLiteral("linear_I1wl2"), QStringLiteral("I12"));
        adLabels(g, 7, linear_I0wl1, linear_I0wl2, linear_I1wl1, linear_I1wl2);

        g = page("page_accr", text("吸光度准确度"));
        selection(Accr, g, 0);
        // Two fixed standard values, with "0.489" current at start. They are shown as text and not
        // parsed here.
        comboBox_accrstandard = combo(QStringLiteral("comboBox_accrstandard"),
                                      {QStringLiteral("0.489"), QStringLiteral("0.980")});
        water_value = named(new QLineEdit, QStringLiteral("water_value"));
        // The "=" caption is a literal and is never translated.
        pushButton_35 = button(QStringLiteral("pushButton_35"), QStringLiteral("="));
        g->addWidget(comboBox_accrstandard, 3, 0);
        g->addWidget(water_value, 3, 1, 1, 2);
        g->addWidget(pushButton_35, 3, 3);
        accr_I0wl1 = label(QStringLiteral("accr_I0wl1"), QStringLiteral("I01"));
        accr_I0wl2 = label(QStringLiteral("accr_I0wl2"), QStringLiteral("I02"));
        accr_I1wl1 = label(QStringLiteral("accr_I1wl1"), QStringLiteral("I11"));
        accr_I1wl2 = label(QStringLiteral("accr_I1wl2"), QStringLiteral("I12"));
        A1_accr = label(QStringLiteral("A1_accr"), QStringLiteral("A1:"));
        A2_accr = label(QStringLiteral("A2_accr"), QStringLiteral("A2:"));
        DeltaA_accr = label(QStringLiteral("DeltaA_accr"), QStringLiteral("△A:"));
        A_accr = label(QStringLiteral("A_accr"), QStringLiteral("A:"));
        adLabels(g, 4, accr_I0wl1, accr_I0wl2, accr_I1wl1, accr_I1wl2);
        g->addWidget(A1_accr, 5, 0);
        g->addWidget(A2_accr, 5, 1);
        g->addWidget(DeltaA_accr, 5, 2, 1, 2);
        g->addWidget(A_accr, 6, 0, 1, 4);
        g->setRowStretch(7, 1);

        {
            // Built by hand rather than through page(), because it needs a nested tab widget. It
            // is still added to the stack before the repeat page, so it stays fourth and lines up
            // with list row 3.
            auto *p = named(new QWidget, QStringLiteral("page_stab"));
            auto *v = new QVBoxLayout(p);
            auto *sub = named(new QTabWidget, QStringLiteral("tabWidget_stab"));
            v->addWidget(sub);
            auto *one = new QWidget;
            auto *ov = new QVBoxLayout(one);
            groupBox_stab = named(new QGroupBox, QStringLiteral("groupBox_stab"));
            ov->addWidget(groupBox_stab);
            auto *sg = new QGridLayout(groupBox_stab);
            // Uses groupBox_stab's own grid, so the shared rows 0–2 layout holds inside the
            // sub-tab as well.
            selection(Stab, sg, 0);
            delay_stab = spin(QStringLiteral("delay_stab"), 10, 100);
            // The count starts at 20, within 1..100. The delay starts clamped to 10.
            times_stab = spin(QStringLiteral("times_stab"), 1, 100, 20);
            sg->addWidget(new QLabel(text("间隔时间")), 3, 0);
            sg->addWidget(delay_stab, 3, 1);
            sg->addWidget(new QLabel(text("测试次数")), 3, 2);
            sg->addWidget(times_stab, 3, 3);
            // Results occupy rows 4 and 5, so the counter and extremes go in rows 6 and 7.
            results(sg, 4, QStringLiteral("stab"), listWidget_stab_a1, stab_A1, listWidget_stab_a2,
                    stab_A2, listWidget_stab_a, stab_deltaA);
            stab_cnt = label(QStringLiteral("stab_cnt"), QStringLiteral("0"));
            MaxA_stab = label(QStringLiteral("MaxA_stab"), QStringLiteral("△Amax:"));
            MinA_stab = label(QStringLiteral("MinA_stab"), QStringLiteral("△Amin:"));
            MaxMinA_stab = label(QStringLiteral("MaxMinA_stab"), QStringLiteral("△Amaxmin:"));
            sg->addWidget(new QLabel(text("已测试次数：")), 6, 0);
            sg->addWidget(stab_cnt, 6, 1);
            sg->addWidget(MaxA_stab, 7, 0);
            sg->addWidget(MinA_stab, 7, 1);
            sg->addWidget(MaxMinA_stab, 7, 2, 1, 2);
            sub->addTab(one, text("稳定性"));
            auto *two = new QWidget;
            auto *tv = new QVBoxLayout(two);
            groupBox_stab2 = named(new QGroupBox, QStringLiteral("groupBox_stab2"));
            tv->addWidget(groupBox_stab2);
            auto *tg = new QGridLayout(groupBox_stab2);
            start_stab_whole = button(QStringLiteral("start_stab_whole"), text("十次开始检测"));
            start_stab_only = button(QStringLiteral("start_stab_only"), text("单次开始检测"));
            tg->addWidget(start_stab_whole, 0, 0, 1, 2);
            tg->addWidget(start_stab_only, 0, 2, 1, 2);
            // These captions are not kept in members. Locals receive them because results needs
            // references, and then the first two get their text, since the empty key leaves them
            // blank.
            QLabel *stab_ten = nullptr, *stab_only = nullptr, *stab_deltaA_whole = nullptr;
            results(tg, 1, QString(), listWidget_stab_ten, stab_ten, listWidget_stab_only,
                    stab_only, listWidget_stab_a_whole, stab_deltaA_whole);
            stab_ten->setText(text("十次曝光"));
            stab_only->setText(text("单次曝光"));
            sub->addTab(two, text("稳定性2"));
            stackedWidget->addWidget(p);
        }

        g = page("page_repeat", text("吸光度重复性"));
        selection(Repeat, g, 0);
        delay_repeat = spin(QStringLiteral("delay_repeat"), 10, 100);
        // The repeat count's minimum is 2, not 1, and it starts at 20.
        times_repeat = spin(QStringLiteral("times_repeat"), 2, 100, 20);
        g->addWidget(new QLabel(text("间隔时间")), 3, 0);
        g->addWidget(delay_repeat, 3, 1);
        g->addWidget(new QLabel(text("测试次数")), 3, 2);
        g->addWidget(times_repeat, 3, 3);
        results(g, 4, QStringLiteral("repeat"), listWidget_repeat_a1, repeat_A1,
                listWidget_repeat_a2, repeat_A2, listWidget_repeat_a, repeat_deltaA);
        // The counter starts at "0".
        repeat_cnt = label(QStringLiteral("repeat_cnt"), QStringLiteral("0"));
        CV_repeat = label(QStringLiteral("CV_repeat"), QStringLiteral("CV:"));
        g->addWidget(new QLabel(text("已测试次数：")), 6, 0);
        g->addWidget(repeat_cnt, 6, 1);
        g->addWidget(CV_repeat, 6, 2, 1, 2);

        g = page("page_tempfluc", text("温度波动"));
        listWidget_temp = list(QStringLiteral("listWidget_temp"));
        label_maxtemp = label(QStringLiteral("label_maxtemp"));
        label_mintemp = label(QStringLiteral("label_mintemp"));
        start_recordtemp = button(QStringLiteral("start_recordtemp"), text("温度测试"));
        start_recordtemp_2 = button(QStringLiteral("start_recordtemp_2"), text("声音测试"));
        // The temperature list spans rows 0–3 of column 0. The max and min readouts and the two
        // buttons stack beside it.
        g->addWidget(listWidget_temp, 0, 0, 4, 1);
        g->addWidget(new QLabel(QStringLiteral("max-37")), 0, 1);
        g->addWidget(label_maxtemp, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("37-min")), 1, 1);
        g->addWidget(label_mintemp, 1, 2);
        g->addWidget(start_recordtemp, 2, 1, 1, 2);
        g->addWidget(start_recordtemp_2, 3, 1, 1, 2);

        g = page("page_3", text("串口测试"));
        comm_test = button(QStringLiteral("comm_test"), text("串口测试"));
        // Each text edit is created, named and stored in its member within the addWidget argument.
        // The group box's layout then reparents it.
        auto *send = new QGroupBox(text("数据发送"));
        (new QVBoxLayout(send))
                ->addWidget(textEdit_commsend
                            = named(new QTextEdit, QStringLiteral("textEdit_commsend")));
        auto *receive = new QGroupBox(text("数据接收"));
        (new QVBoxLayout(receive))
                ->addWidget(textEdit_commreceive
                            = named(new QTextEdit, QStringLiteral("textEdit_commreceive")));
        label_commflag = label(QStringLiteral("label_commflag"));
        g->addWidget(send, 0, 0);
        g->addWidget(receive, 1, 0);
        g->addWidget(label_commflag, 2, 0);
        g->addWidget(comm_test, 3, 0);

        // The IP field is disabled and only displays text.
        g = page("page_4", text("网口测试"));
        net_test = button(QStringLiteral("net_test"), text("网口测试"));
        label_netflag = label(QStringLiteral("label_netflag"));
        lineEdit_IP = named(new QLineEdit, QStringLiteral("lineEdit_IP"));
        lineEdit_IP->setEnabled(false);
        g->addWidget(new QLabel(QStringLiteral("IP")), 0, 0);
        g->addWidget(lineEdit_IP, 0, 1);
        g->addWidget(label_netflag, 1, 0, 1, 2);
        g->addWidget(net_test, 2, 0, 1, 2);
        g->setRowStretch(3, 1);

        g = page("page_2", text("MAC设置"));
        MAC_set = button(QStringLiteral("MAC_set"), text("设置"));
        label_mac = label(QStringLiteral("label_mac"));
        g->addWidget(label_mac, 0, 0);
        g->addWidget(MAC_set, 1, 0);
        g->setRowStretch(2, 1);

        g = page("page_5", text("设置机器编号"));
        plainTextEdit_MachineId
                = named(new QPlainTextEdit, QStringLiteral("plainTextEdit_MachineId"));
        // Capped at 60 pixels tall, so the edit holds only a few lines.
        plainTextEdit_MachineId->setMaximumHeight(60);
        net_test_2 = button(QStringLiteral("net_test_2"), text("设置编号"));
        net_test_3 = button(QStringLiteral("net_test_3"), text("设置蓝牙名称"));
        label_MachineID = label(QStringLiteral("label_MachineID"));
        label_Blue = label(QStringLiteral("label_Blue"));
        g->addWidget(plainTextEdit_MachineId, 0, 0, 1, 2);
        g->addWidget(net_test_2, 1, 0);
        g->addWidget(label_MachineID, 1, 1);
        g->addWidget(net_test_3, 2, 0);
        g->addWidget(label_Blue, 2, 1);
        g->setRowStretch(3, 1);

        g = page("page", text("自动调试"));
        auto *autoGroup = named(new QGroupBox(text("自动调试")), QStringLiteral("groupBox_auto"));
        auto *a = new QGridLayout(autoGroup);
        // Pairs each member to fill with its object name. The captions array has to stay parallel
        // to this one, entry for entry, since both are indexed by i.
        const std::pair<QLabel **, const char *> values[]
                = {{&label_ir, "label_ir"},
                   {&label_zero_auto, "label_zero_auto"},
                   {&label_nonzero_auto, "label_nonzero_auto"},
                   {&label_delay_start, "label_delay_start"},
                   {&label_delay_end, "label_delay_end"},
                   {&label_delay, "label_delay"},
                   {&label_p12v_threshold, "label_p12v_threshold"},
                   {&label_n12v_threshold, "label_n12v_threshold"},
                   {&label_ir_threshold, "label_ir_threshold"}};
        const QString captions[] = {QStringLiteral("IR"), text("零点"),         text("非零"),
                                    text("延时起始值"),   text("延时终止值"),   text("延时值"),
                                    text("+12V电源阈值"), text("-12V电源阈值"), text("IR阈值")};
        // Fills nine labels. i % 5 and (i / 5) * 2 put entries 0–4 in columns 0–1 and entries 5–8
        // in columns 2–3. For example, i = 8 lands in row 3, columns 2–3.
        for (int i = 0; i < 9; ++i) {
            *values[i].first = label(QLatin1String(values[i].second));
            a->addWidget(new QLabel(captions[i]), i % 5, (i / 5) * 2);
            a->addWidget(*values[i].first, i % 5, (i / 5) * 2 + 1);
        }
        pushButton_4 = button(QStringLiteral("pushButton_4"), text("自动调试"));
        // Row 4 of columns 2–3 is the one cell the loop leaves free, because its second column
        // holds only four entries.
        a->addWidget(pushButton_4, 4, 2, 1, 2);
        g->addWidget(autoGroup, 0, 0);
        g->setRowStretch(1, 1);
    }
    tabWidget->addTab(tab_4, QString());

    // Tab 4: dark current of both channels.
    auto *tab_5 = named(new QWidget, QStringLiteral("tab_5"));
    {
        setcurrent = button(QStringLiteral("setcurrent"), text("测试"));
        savecurrent = button(QStringLiteral("savecurrent"), text("保存配置"));
        // The save button starts disabled and cannot be pressed until code enables it.
        savecurrent->setEnabled(false);
        auto *v = new QVBoxLayout(tab_5);
        auto *row = new QHBoxLayout;
        // c = 0 builds the channel 1 group and c = 1 the channel 2 group. Both groups share one
        // horizontal row.
        for (int c = 0; c < 2; ++c) {
            auto *group = new QGroupBox(c == 0 ? text("通道1暗电流") : text("通道2暗电流"));
            auto *g = new QGridLayout(group);
            g->setVerticalSpacing(2);
            g->addWidget(new QLabel(text("采集值")), 0, 1);
            g->addWidget(new QLabel(text("默认值")), 0, 2);
            g->addWidget(new QLabel(text("绝对差")), 0, 3);
            // For c = 0 and w = 0, this yields "current1_collect_340", "current1_340" and
            // "current1_D_340".
            const QString prefix = QStringLiteral("current%1").arg(c + 1);
            for (int w = 0; w < 9; ++w) {
                const QString wave = QLatin1String(kWaves[w]);
                g->addWidget(new QLabel(wave + QStringLiteral("nm")), w + 1, 0);
                // Measured levels are 16-bit readings; the stored defaults are bytes.
                darkCollect[c][w] = spin(prefix + QStringLiteral("_collect_") + wave, 0, 65535);
                // Defaults range over 0..255. The measured and difference fields take the full
                // 0..65535.
                darkDefault[c][w] = spin(prefix + QLatin1Char('_') + wave, 0, 255);
                darkDiff[c][w] = spin(prefix + QStringLiteral("_D_") + wave, 0, 65535);
                // All three boxes are disabled, so the grid is a display that code fills.
                for (QSpinBox *s : {darkCollect[c][w], darkDefault[c][w], darkDiff[c][w]})
                    s->setEnabled(false);
                g->addWidget(darkCollect[c][w], w + 1, 1);
                g->addWidget(darkDefault[c][w], w + 1, 2);
                g->addWidget(darkDiff[c][w], w + 1, 3);
            }
            row->addWidget(group);
        }
        v->addLayout(row);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(setcurrent);
        buttons->addWidget(savecurrent);
        v->addLayout(buttons);
    }
    tabWidget->addTab(tab_5, QString());

    // Tab 5: factory configuration.
    auto *tab_8 = named(new QWidget, QStringLiteral("tab_8"));
    {
        auto *group = named(new QGroupBox(text("出厂配置")), QStringLiteral("groupBox_factory"));
        auto *g = new QGridLayout(group);
        for (int w = 0; w < 9; ++w) {
            const QString wave = QLatin1String(kWaves[w]);
            // Each factory DA level is one byte, 0..255.
            facDa[w] = spin(QStringLiteral("spinBox_ad") + wave, 0, 255); // stored as one byte
            // w % 5 and (w / 5) * 2 place wavelengths 0–4 in columns 0–1 and 5–8 in columns 2–3,
            // using rows 0–4.
            g->addWidget(new QLabel(wave + QStringLiteral("DA")), w % 5, (w / 5) * 2);
            g->addWidget(facDa[w], w % 5, (w / 5) * 2 + 1);
        }
        // The thresholds are 16-bit readings: a narrower field would clip them.
        spinBox_p12V_threshold = spin(QStringLiteral("spinBox_p12V_threshold"), 0, 65535);
        spinBox_n12V_threshold = spin(QStringLiteral("spinBox_n12V_threshold"), 0, 65535);
        spinBox_ir_threshold = spin(QStringLiteral("spinBox_ir_threshold"), 0, 65535);
        // These three fields take 0..16383.
        spinBox_fac_ir = spin(QStringLiteral("spinBox_fac_ir"), 0, 16383);
        spinBox_fac_cuv = spin(QStringLiteral("spinBox_fac_cuv"), 0, 16383);
        spinBox_fac_delay = spin(QStringLiteral("spinBox_fac_delay"), 0, 16383);
        // Label and box pairs, laid out two per row from row 5, just below the DA rows.
        const QList<QPair<QString, QSpinBox *>> more
                = {{text("+12V电源阈值"), spinBox_p12V_threshold},
                   {text("-12V电源阈值"), spinBox_n12V_threshold},
                   {text("IR阈值"), spinBox_ir_threshold},
                   {text("IR电流"), spinBox_fac_ir},
                   {QStringLiteral("CUV_T"), spinBox_fac_cuv},
                   {text("延时"), spinBox_fac_delay}};
        for (int i = 0; i < more.size(); ++i) {
            // For example, i = 3 (IR current) lands in row 6, with its label in column 2 and box
            // in column 3.
            g->addWidget(new QLabel(more.at(i).first), 5 + i / 2, (i % 2) * 2);
            g->addWidget(more.at(i).second, 5 + i / 2, (i % 2) * 2 + 1);
        }
        pushButton_IR_12V_2 = button(QStringLiteral("pushButton_IR_12V_2"), text("±12V和IR设置"));
        pushButton_56 = button(QStringLiteral("pushButton_56"), text("保存配置"));
        pushButton_57 = button(QStringLiteral("pushButton_57"), text("一键复制"));
        auto *v = new QVBoxLayout(tab_8);
        v->addWidget(group);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(pushButton_IR_12V_2);
        buttons->addWidget(pushButton_56);
        buttons->addWidget(pushButton_57);
        v->addLayout(buttons);
    }
    tabWidget->addTab(tab_8, QString());

    // Tab 6: the board type.
    auto *tab_9 = named(new QWidget, QStringLiteral("tab_9"));
    {
        label_new = label(QStringLiteral("label_new"));
        label_old = label(QStringLiteral("label_old"));
        // Tab 9 has no layout, so each widget here needs tab_9 as its parent and a fixed geometry.
        pushButton_new = named(new TVXPushButton(tab_9), QStringLiteral("pushButton_new"));
        pushButton_old = named(new TVXPushButton(tab_9), QStringLiteral("pushButton_old"));
        // label() creates labels without a parent. Without this setParent they would become
        // separate top-level windows rather than appearing on the tab.
        label_new->setParent(tab_9);
        label_old->setParent(tab_9);
        label_new->setAlignment(Qt::AlignCenter);
        label_old->setAlignment(Qt::AlignCenter);
        // Each label sits centred above its 80×80 button: the labels at y 120–160 and the buttons
        // from y 170, at x 140 and x 420.
        label_new->setGeometry(100, 120, 160, 40);
        pushButton_new->setGeometry(140, 170, 80, 80);
        label_old->setGeometry(380, 120, 160, 40);
        pushButton_old->setGeometry(420, 170, 80, 80);
    }
    tabWidget->addTab(tab_9, QString());

    // The button column.
    auto *column = named(new QFrame(dialog), QStringLiteral("frame"));
    // Fills x 650..800, the width the tab widget leaves free.
    column->setGeometry(650, 0, 150, 550);
    auto *v = new QVBoxLayout(column);
    pushButton_3 = button(QStringLiteral("pushButton_3"), text("更换进出舱架"));
    pushButton = button(QStringLiteral("pushButton"), text("进舱"));
    pushButton_2 = button(QStringLiteral("pushButton_2"), text("出舱"));
    pushButton_stop = button(QStringLiteral("pushButton_stop"), text("中止检测"));
    // The stop button starts disabled and cannot be pressed until code enables it.
    pushButton_stop->setEnabled(false);
    pushButton_22 = button(QStringLiteral("pushButton_22"), text("保存配置"));
    pushButton_12 = button(QStringLiteral("pushButton_12"), text("退出"));
    for (QPushButton *b :
         {pushButton_3, pushButton, pushButton_2, pushButton_stop, pushButton_22, pushButton_12}) {
        // All six buttons get the same 60-pixel minimum height.
        b->setMinimumHeight(60);
        v->addWidget(b);
    }
    // The trailing stretch keeps the buttons packed at the top of the column.
    v->addStretch(1);
}

} // namespace Ui
