/*
 * Edits the print settings: when a finished check's report prints (automatic, prompted, none) and
 * on which paper (thermal, A4, A5). Clicks change only the copy m_print, and showChoice redraws
 * the option pictures after each one. On close, m_print and the as-opened m_opened both go to
 * DeviceSettingIni. For languages 3 to 8, modeLayout hides the paper buttons and moves the mode
 * buttons and captions. The test page goes either line by line to the thermal PrinterCtl or, for
 * A4 or A5, through ReportPage and ResultPrintDispatch to the device at /dev/lp0.
 */
#include "printcustomdialog.h"

#include "settingsstyle.h"

#include "data/globalvariable.h"
#include "device/printerctl.h"
#include "logger.h"
#include "platform/platformroot.h"
#include "ui/records/reportpage.h"
#include "ui/result/resultprintdispatch.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>

namespace {

// The option picture for a selected choice; kOptionOff is the one for an unselected choice.
const QString kOptionOn = QStringLiteral(":/images/pushbuttonoption_ok");
const QString kOptionOff = QStringLiteral(":/images/pushbuttonoption");

void showOption(TVXPushButton *button, bool on)
{
    button->setPicName(on ? kOptionOn : kOptionOff);
}

// Where the print-mode buttons and their captions go in the languages that
// print on the thermal printer only.
struct ModeLayout
{
    int buttons[3];
    int captions[3];
};

// Languages 3 to 8 map to rows 0 to 5 of the table. Language 3 gives the first row and language 8
// the last. Any other language returns null, and the paper choice stays visible.
const ModeLayout *modeLayout(int language)
{
    static const ModeLayout layouts[] = {
            {{75, 285, 535}, {130, 340, 590}}, // Russian
            {{5, 285, 560}, {60, 340, 615}}, // Italian
            {{25, 330, 565}, {80, 385, 620}}, // German
            {{25, 330, 565}, {80, 385, 620}}, // Portuguese
            {{20, 325, 573}, {75, 380, 630}}, // Spanish
            {{25, 330, 565}, {80, 385, 620}}, // Korean
    };
    if (language < 3 || language > 8)
        return nullptr;
    return &layouts[language - 3];
}

QFont captionFont()
{
    // Shared by the Back button and every caption drawn in paintEvent.
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

} // namespace

PrintCustomDialog::PrintCustomDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("PrintCustomDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    // Each button is a child of the dialog at a fixed position. load may later move the mode
    // buttons for the languages that have a layout.
    const auto button = [this](const char *name, int x, int y) {
        auto *b = new TVXPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->move(x, y);
        return b;
    };
    directprint = button("directprint", 135, 303);
    cueprint = button("cueprint", 335, 303);
    noprint = button("noprint", 535, 303);
    print_thermal = button("print_thermal", 135, 195);
    print_A4 = button("print_A4", 335, 195);
    print_A5 = button("print_A5", 535, 195);
    pushButton_printtest = button("pushButton_printtest", 600, 430);
    pushButton_Back = button("pushButton_Back", 89, 511);
    connect(directprint, &QPushButton::clicked, this, &PrintCustomDialog::directprint_click);
    connect(cueprint, &QPushButton::clicked, this, &PrintCustomDialog::cueprint_click);
    connect(noprint, &QPushButton::clicked, this, &PrintCustomDialog::noprint_click);
    connect(print_thermal, &QPushButton::clicked, this, &PrintCustomDialog::thermal_click);
    connect(print_A4, &QPushButton::clicked, this, &PrintCustomDialog::A4_click);
    connect(print_A5, &QPushButton::clicked, this, &PrintCustomDialog::A5_click);
    connect(pushButton_printtest, &QPushButton::clicked, this, &PrintCustomDialog::printTestpage);
    // Back only closes the dialog, so saving happens in closeEvent.
    connect(pushButton_Back, &QPushButton::clicked, this, &QWidget::close);
    InitDialog();
    // load needs the buttons to exist already, because it sets their pictures and may move and
    // hide them.
    load();
}

PrintCustomDialog::~PrintCustomDialog() = default;

QStringList PrintCustomDialog::testLines()
{
    return {QStringLiteral("打印测试正常"),
            QStringLiteral("Printing test is passed."),
            QStringLiteral("Il test di stampa è stato superato."),
            QStringLiteral("Тест на печать пройден."),
            QStringLiteral("Drucktest ist bestanden."),
            QStringLiteral("Prueba de impresión superada."),
            QStringLiteral("Teste de impressão foi aprovado.")};
}

void PrintCustomDialog::InitDialog()
{
    const bool chinese = UiStyle::isChinese();
    pushButton_Back->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Back->setText(tr("返    回"));
    pushButton_Back->setFont(captionFont(), false);
    pushButton_printtest->setPicName(QStringLiteral(":/images/print"));
    pushButton_printtest->setText(tr("打印测试页"));
    pushButton_printtest->setFont(chinese ? UiStyle::font(12) : UiStyle::robotoFont(10), false);
}

bool PrintCustomDialog::paperChoiceShown() const
{
    // Keeps to the same test as load and paintEvent, so the visible buttons and the test-page path
    // agree.
    return modeLayout(GlobalVariable::slanguage) == nullptr;
}

void PrintCustomDialog::load()
{
    m_print = DeviceSettingIni::Instance()->getPrinttips();
    // m_opened stays as the snapshot the store is compared against on close, and clicks never
    // touch it.
    m_opened = m_print;
    showChoice();
    // The mode buttons move to y 249 and the paper buttons hide. paintEvent draws the captions
    // from the same layout so they line up with the buttons.
    if (const ModeLayout *layout = modeLayout(GlobalVariable::slanguage)) {
        directprint->move(layout->buttons[0], 249);
        cueprint->move(layout->buttons[1], 249);
        noprint->move(layout->buttons[2], 249);
        print_thermal->hide();
        print_A4->hide();
        print_A5->hide();
    }
}

// Values outside 0..2 show as the first choice and are stored back unchanged
// unless the operator picks another.
void PrintCustomDialog::showChoice()
{
    const int tips = m_print.printtips;
    showOption(directprint, tips != 1 && tips != 2);
    showOption(cueprint, tips == 1);
    showOption(noprint, tips == 2);
    const int model = m_print.printmodel;
    // The paper follows the same rule as the mode: printmodel 4, for example, lights the thermal
    // button.
    showOption(print_thermal, model != 1 && model != 2);
    showOption(print_A4, model == 1);
    showOption(print_A5, model == 2);
}

void PrintCustomDialog::directprint_click()
{
    m_print.printtips = 0;
    showChoice();
}

void PrintCustomDialog::cueprint_click()
{
    m_print.printtips = 1;
    showChoice();
}

void PrintCustomDialog::noprint_click()
{
    m_print.printtips = 2;
    showChoice();
}

void PrintCustomDialog::thermal_click()
{
    m_print.printmodel = 0;
    showChoice();
}

void PrintCustomDialog::A4_click()
{
    m_print.printmodel = 1;
    showChoice();
}

void PrintCustomDialog::A5_click()
{
    m_print.printmodel = 2;
    showChoice();
}

void PrintCustomDialog::closeEvent(QCloseEvent *event)
{
    // The choices the operator changed since the screen opened.
    if (!DeviceSettingIni::Instance()->setPrinttips(m_print, m_opened)) {
        load(); // what the file holds
        SettingsStyle::tellNotSaved(this);
    }
    // The close is accepted whether or not the save succeeded.
    event->accept();
}

void PrintCustomDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(captionFont());
    const QString modes[3] = {tr("自动打印"), tr("提示打印"), tr("不打印")};
    // In layout languages only the three mode captions are drawn, at the layout's x positions and
    // y 291. The paper captions are skipped.
    if (const ModeLayout *layout = modeLayout(GlobalVariable::slanguage)) {
        for (int i = 0; i < 3; ++i)
            painter.drawText(QPoint(layout->captions[i], 291), modes[i]);
        return;
    }
    painter.drawText(QPoint(190, 237), tr("热敏报告单"));
    painter.drawText(QPoint(390, 237), tr("A4报告单"));
    painter.drawText(QPoint(590, 237), tr("A5报告单"));
    // The mode captions sit under the buttons at x 190, 390 and 590 (190 + 200 × 2 for i = 2).
    for (int i = 0; i < 3; ++i)
        painter.drawText(QPoint(190 + 200 * i, 345), modes[i]);
}

void PrintCustomDialog::printTestpage()
{
    // The paper shown decides, saved or not.
    const bool page = paperChoiceShown() && (m_print.printmodel == 1 || m_print.printmodel == 2);
    if (!page) {
        printThermal();
        return;
    }
    // The check happens before any overlay is shown, so a missing device only brings up the
    // message.
    if (!QFile::exists(Platform::path(QStringLiteral("/dev/lp0")))) {
        showMessage(tr("没有连接打印机!"));
        return;
    }
    // SaveTest opens the overlay that printReport closes, so the two must run in this order.
    SaveTest();
    if (!printReport())
        showMessage(tr("打印失败，请检查打印机!"));
}

void PrintCustomDialog::printThermal()
{
    // Uses the printer given through setPrinter, otherwise the program-wide instance.
    PrinterCtl &printer = m_printer ? *m_printer : *PrinterCtl::Instance();
    // An empty paper roll stops the test before any line prints.
    if (printer.paperState() == PrinterCtl::PaperOut) {
        showMessage(tr("纸已用完，请更换打印纸"));
        return;
    }
    const QStringList lines = testLines();
    for (int i = 0; i < 3; ++i) {
        printer.Reset();
        printer.SetArray(6);
        printer.Setdirection(0);
        printer.SetFont(1);
        printer.LPrint(lines.at(i));
    }
    printer.PFeed(50);
    // The other lines in their code pages: 1 Cyrillic, 2 Western, 3 Turkish.
    const struct
    {
        int first;
        int count;
        int codePage;
    } groups[] = {{3, 1, 1}, {4, 2, 2}, {6, 1, 3}};
    for (const auto &group : groups) {
        for (int i = group.first; i < group.first + group.count; ++i) {
            printer.Reset();
            printer.Setcanclemode();
            printer.Setcodepage(group.codePage);
            printer.Setprintmode(0);
            printer.Setdirection(0);
            printer.SetFont(1);
            printer.LPrint_other(lines.at(i), group.codePage);
        }
        printer.PFeed(50);
    }
}

void PrintCustomDialog::SaveTest()
{
    // m_wait is a QPointer, so printReport sees null if the overlay was deleted elsewhere.
    m_wait = new PleaseWaitWidget(tr("打印中"), 0, nullptr);
    m_wait->show();
    QCoreApplication::processEvents();
    // A4 also when A5 is chosen: two lines fit either paper.
    ReportPage report(1, UiStyle::isChinese());
    const QStringList lines = testLines();
    report.text(20, 80, lines.at(0));
    report.text(20, 140, lines.at(1));
    report.finish();
}

bool PrintCustomDialog::printReport()
{
    ResultPrintDispatch dispatch(ResultPrintContext(), this, m_printer);
    const bool ok = dispatch.printReport();
    // The overlay closes whether or not the print succeeded.
    if (m_wait) {
        m_wait->close();
        m_wait = nullptr;
    }
    return ok;
}

void PrintCustomDialog::showMessage(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}
