#include "languagescope.h"
#include "temproot.h"
#include "testmain.h"
#include "tsfile.h"

#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "links/hl7msg.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found.insert(it.next().captured());
    return found;
}

QString tsPath(const QString &dir, const char *name)
{
    return dir + QStringLiteral("/Language_%1.ts").arg(QLatin1String(name));
}

// The HL7 field (segment name, field number) of a packed message.
QString hl7Field(const QByteArray &message, const char *segment, int field)
{
    const QString text = QTextCodec::codecForName("GB2312")->toUnicode(message);
    for (const QString &line : text.split(QLatin1Char('\r'))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.first() == QLatin1String(segment))
            return HL7msg::unescaped(fields.value(field));
    }
    return QString();
}

// Runs the update script over today's sources into out; empty when it worked.
QByteArray updateTranslationsInto(const QString &out)
{
    QProcess lupdate;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUPDATE"), QStringLiteral(VK7_LUPDATE));
    lupdate.setProcessEnvironment(env);
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral("bash"),
                  {QStringLiteral(VK7_SOURCE_DIR "/scripts/update-translations.sh"),
                   QStringLiteral("--into"), out});
    if (!lupdate.waitForFinished(300000))
        return "update-translations.sh did not end";
    return lupdate.exitCode() == 0 ? QByteArray() : lupdate.readAll();
}

} // namespace

class tst_TranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    // lupdate over today's sources changes nothing that needs a translator:
    // a text added without its translations fails here until it is translated.
    void everySourceTextTranslated()
    {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QByteArray failure = updateTranslationsInto(out.path());
        QVERIFY2(failure.isEmpty(), failure.constData());

        QStringList faults;
        for (const TranslatedLanguage &language : kTranslatedLanguages) {
            bool ok = false;
            const QList<TsEntry> entries = readTsFile(tsPath(out.path(), language.name), &ok);
            QVERIFY2(ok, language.name);
            QVERIFY(!entries.isEmpty());
            for (const TsEntry &e : entries) {
                const QString where
                        = QStringLiteral("%1 %2 \"%3\"")
                                  .arg(QLatin1String(language.name), e.context, e.source);
                if (e.unfinished || e.translation.isEmpty())
                    faults << where + QStringLiteral(": not translated");
                else if (placeholders(e.source) != placeholders(e.translation))
                    faults << where
                                    + QStringLiteral(": placeholders differ in \"%1\"")
                                              .arg(e.translation);
            }
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("run scripts/update-translations.sh and translate:\n")
                            + faults.join(QLatin1Char('\n'))));
    }

    // The launcher's own files: every text of launcher/ translated into English
    // and Russian; the Chinese file stays empty (its source texts are Chinese).
    void everyLauncherTextTranslated()
    {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QByteArray failure = updateTranslationsInto(out.path());
        QVERIFY2(failure.isEmpty(), failure.constData());
        QStringList faults;
        for (const char *name : {"CH", "EN", "RU"}) {
            bool ok = false;
            const QList<TsEntry> entries
                    = readTsFile(tsPath(out.path() + QStringLiteral("/launcher"), name), &ok);
            QVERIFY2(ok, name);
            if (qstrcmp(name, "CH") == 0) {
                QVERIFY(entries.isEmpty());
                continue;
            }
            QVERIFY(!entries.isEmpty());
            for (const TsEntry &e : entries)
                if (e.unfinished || e.translation.isEmpty())
                    faults << QStringLiteral("launcher %1 %2 \"%3\": not translated")
                                      .arg(QLatin1String(name), e.context, e.source);
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("run scripts/update-translations.sh and translate:\n")
                            + faults.join(QLatin1Char('\n'))));
    }

    // The thermal printer prints head and foot lines in one single-byte code
    // page per language (English and Italian print through GB2312): every
    // translated printout text must come out of it unchanged.
    void printoutTextsFitThePrinterCodePage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("English") << 2 << "EN" << QByteArray("GB2312");
        QTest::newRow("Russian") << 3 << "RU" << QByteArray("CP1251");
        QTest::newRow("Italian") << 4 << "IT" << QByteArray("GB2312");
        QTest::newRow("German") << 5 << "DE" << QByteArray("CP1252");
        QTest::newRow("Portuguese") << 6 << "POR" << QByteArray("CP1254");
        QTest::newRow("Spanish") << 7 << "SP" << QByteArray("CP1252");
    }
    void printoutTextsFitThePrinterCodePage()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QByteArray, codec);
        QTextCodec *printer = QTextCodec::codecForName(codec);
        QVERIFY(printer);
        bool ok = false;
        const QList<TsEntry> entries = readTsFile(
                tsPath(QStringLiteral(VK7_SOURCE_DIR "/src/resources"), qPrintable(name)), &ok);
        QVERIFY(ok);
        LanguageScope scope(language);
        QStringList lost;
        int printedTexts = 0;
        for (const TsEntry &e : entries) {
            // The printouts translate with the result screen's and the report view's
            // contexts, and print the office, patient type and sample type words that
            // the pickers and the default office list stored.
            static const QSet<QString> printed
                    = {QStringLiteral("CheckResultDialog"), QStringLiteral("ResultOutputDialog"),
                       QStringLiteral("QObject"), QStringLiteral("SelectPatientTypeDialog"),
                       QStringLiteral("SelectSwatchTypeDialog")};
            if (!printed.contains(e.context))
                continue;
            const QString text = scope.translator().translate(qPrintable(e.context),
                                                              e.source.toUtf8().constData());
            QVERIFY2(!text.isEmpty(), qPrintable(e.source));
            // Texts kept in Chinese in every language are printed in the Chinese interface only.
            if (text == e.source
                && e.source.contains(QRegularExpression(QStringLiteral("\\p{Han}"))))
                continue;
            ++printedTexts;
            if (printer->toUnicode(printer->fromUnicode(text)) != text)
                lost << text;
        }
        QVERIFY(printedTexts > 50);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1Char('\n'))));
    }

    // The thermal printouts' column headings stand over their item columns
    // (name, value, flag, range, unit; a Hangul syllable prints two columns wide).
    void printoutHeadingsOverTheirColumns()
    {
        const auto starts = [](const QString &line) {
            QList<int> found;
            int column = 0;
            bool blank = true;
            for (const QChar c : line) {
                if (c != QLatin1Char(' ') && blank)
                    found << column;
                blank = c == QLatin1Char(' ');
                column += c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3 ? 2 : 1;
            }
            return found;
        };
        for (const TranslatedLanguage &language : kTranslatedLanguages) {
            LanguageScope scope(language.code);
            const QString result = QCoreApplication::translate(
                    "CheckResultDialog", "检验项目       检验结果  提示  参考范围   单位");
            const QString qc = QCoreApplication::translate(
                    "CheckResultDialog", "检验项目           检验结果            单位");
            QCOMPARE(starts(result), (QList<int> {0, 15, 25, 31, 42}));
            QCOMPARE(starts(qc), (QList<int> {0, 19, 39}));
        }
    }

    // The words other screens and peers compare against, in the built-in files.
    void givenWordsInTheFiles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("words"); // male, female, whole blood, in-, out-patient
        QTest::newRow("English") << 2
                                 << QStringList {"Male", "Female", "Whole Blood", "In-patient",
                                                 "Out-patient"};
        QTest::newRow("Russian") << 3
                                 << QStringList {"Муж", "Жен", "Цельная кровь",
                                                 "Стационарный пациент", "Амбулаторный пациент"};
        QTest::newRow("Italian") << 4
                                 << QStringList {"Maschio", "Femmina", "Sangue intero",
                                                 "Paziente interno", "Paziente esterno"};
        QTest::newRow("German") << 5
                                << QStringList {"Männlich", "Weiblich", "Vollblut",
                                                "Stationaerer Patient", "Ambulanter Patient"};
        QTest::newRow("Portuguese") << 6
                                    << QStringList {"Masculino", "Feminino", "Sangue Total",
                                                    "Paciente internado", "Paciente ambulatorial"};
        QTest::newRow("Spanish") << 7
                                 << QStringList {"Macho", "Hembra", "Sangre total",
                                                 "Paciente hospitalizado", "Paciente ambulatorio"};
        QTest::newRow("Korean") << 8
                                << QStringList {"남성", "여성", "전혈", "입원 환자", "외래 환자"};
    }
    void givenWordsInTheFiles()
    {
        QFETCH(int, language);
        QFETCH(QStringList, words);
        LanguageScope scope(language);
        const auto tr = [](const char *context, const char *source) {
            return QCoreApplication::translate(context, source);
        };
        // The sex picker of the check and the sex on the result both send the captions
        // that the result query turns back into the stored words.
        QCOMPARE(tr("SelectSexDialog", "男    性"), words.at(0));
        QCOMPARE(tr("SelectSexDialog", "女    性"), words.at(1));
        QCOMPARE(tr("CheckResultDialog", "男"), words.at(0));
        QCOMPARE(tr("CheckResultDialog", "女"), words.at(1));
        QCOMPARE(tr("SexSelectDialog", "男"), words.at(0));
        QCOMPARE(tr("SexSelectDialog", "女"), words.at(1));
        QCOMPARE(tr("ResultTableDialog", "男"), words.at(0));
        QCOMPARE(tr("EnginecodeDialog", "全血"), words.at(2));
        QCOMPARE(tr("TipDialog", "全血"), words.at(2));
        QCOMPARE(tr("SelectSwatchTypeDialog", "全血"), words.at(2));
        // The query's patient-type picker finds what the check's picker stored.
        for (const char *context : {"SelectPatientTypeDialog", "PatientTypeSelectDialog"}) {
            QCOMPARE(tr(context, "住院"), words.at(3));
            QCOMPARE(tr(context, "门诊"), words.at(4));
        }
    }

    // An upload that went through ends with one text in each language, on
    // whichever screen it was started.
    void uploadDoneReadsAlike()
    {
        const QList<QPair<const char *, const char *>> done
                = {{"UploadSelectDialog", "上传完成!"},
                   {"ResultDialog", "上传完成!"},
                   {"QCChkTypeSelectDialog", "上传完成!"},
                   {"CheckDialog", "提交成功！"},
                   {"DeviceInfoDialog", "上传成功!"}};
        QStringList differ;
        for (const TranslatedLanguage &language : kTranslatedLanguages) {
            LanguageScope scope(language.code);
            const QString first
                    = QCoreApplication::translate(done.first().first, done.first().second);
            for (const auto &[context, source] : done) {
                const QString text = QCoreApplication::translate(context, source);
                if (text != first)
                    differ << QStringLiteral("%1 %2: %3, the records: %4")
                                      .arg(QLatin1String(language.name), QLatin1String(context),
                                           text, first);
            }
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }

    // The patient type is one word in each language: the forms that ask for it
    // and the screens that report it name the field alike.
    void patientTypeIsOneWord()
    {
        const auto word = [](const char *context, const char *source) {
            QString text = QCoreApplication::translate(context, source);
            text.remove(QStringLiteral("%1"));
            return text.remove(QLatin1Char(':')).remove(QChar(0xFF1A)).trimmed();
        };
        const QList<QPair<const char *, const char *>> reports
                = {{"queryDialog", "病    区:"},
                   {"CheckResultDialog", "病区: %1"},
                   {"CheckResultDialog", "病       区：%1"},
                   {"ResultOutputDialog", "病区: %1"},
                   {"HL7CheckDialog", "病区"}};
        for (const TranslatedLanguage &language : kTranslatedLanguages) {
            LanguageScope scope(language.code);
            const QString form = word("PatientInformationDialog", "病    区：");
            for (const auto &report : reports)
                QVERIFY2(word(report.first, report.second) == form,
                         qPrintable(QStringLiteral("%1 %2: %3, the form: %4")
                                            .arg(QLatin1String(language.name),
                                                 QLatin1String(report.first),
                                                 word(report.first, report.second), form)));
        }
    }

    // A patient or sample type stored in any of the eight languages reaches the
    // LIS as the group's own word, Chinese or English after the interface: the
    // HL7 builder recognises every translation of it (and no Hangul goes out
    // in the GB2312 message).
    void storedTypesRecognisedByTheHl7Builder()
    {
        struct Group
        {
            const char *source;
            bool patient; // PID-18, else OBR-15
            const char *written;
        };
        const Group groups[] = {{"住院", true, "inpatient"},
                                {"门诊", true, "outpatient"},
                                {"全血", false, "whole blood"},
                                {"血清", false, "serum"},
                                {"血浆", false, "plasma"}};
        struct Stored
        {
            QString language;
            QString context;
            QString text;
            const Group *group;
        };
        QList<Stored> stored;
        for (const Group &g : groups) // the Chinese interface stores the source text
            stored << Stored {QStringLiteral("CH"), QString(), QString::fromUtf8(g.source), &g};
        for (const TranslatedLanguage &language : kTranslatedLanguages) {
            bool ok = false;
            const QList<TsEntry> entries = readTsFile(
                    tsPath(QStringLiteral(VK7_SOURCE_DIR "/src/resources"), language.name), &ok);
            QVERIFY(ok);
            for (const TsEntry &e : entries) {
                for (const Group &g : groups) {
                    if (e.source == QString::fromUtf8(g.source))
                        stored << Stored {QLatin1String(language.name), e.context, e.translation,
                                          &g};
                }
            }
        }
        // Every translated language stores each of the five words through several screens.
        QVERIFY(stored.size() >= 5 + 7 * 5);

        TempRoot root;
        const int old = GlobalVariable::slanguage;
        QStringList faults;
        for (const int interface : {int(GlobalVariable::Chinese), int(GlobalVariable::English)}) {
            GlobalVariable::slanguage = interface;
            for (const Stored &s : qAsConst(stored)) {
                const Group &g = *s.group;
                AnalyzeResult r;
                r.patientId = QStringLiteral("P-1");
                r.panelID = QStringLiteral("5");
                (g.patient ? r.patientType : r.swatchType) = s.text;
                const QByteArray message = HL7msg::Instance()->packmessage(r);
                const QString field
                        = g.patient ? hl7Field(message, "PID", 18) : hl7Field(message, "OBR", 15);
                const QString expected = interface == GlobalVariable::Chinese
                        ? QString::fromUtf8(g.source)
                        : QString::fromLatin1(g.written);
                if (field != expected)
                    faults << QStringLiteral("%1 %2 \"%3\" sent as \"%4\"")
                                      .arg(s.language, s.context, s.text, field);
            }
        }
        GlobalVariable::slanguage = old;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

VK7_TEST(tst_TranslationFiles)
#include "tst_translationfiles.moc"
