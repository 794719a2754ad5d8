#ifndef TIPDIALOG_H
#define TIPDIALOG_H

#include <QDialog>
#include <QPixmap>
#include <QString>

namespace Ui {
class TipDialog;
}

// Full-screen guidance for one fault code or hint: a text page, a guidance
// picture (Chinese interface), or for "02081" in Chinese a three-page wizard
// that narrows down the cause. "02134" and "02135" end in the power-off.
class TipDialog : public QDialog
{
    Q_OBJECT

public:
    TipDialog(const QString &code, int mode, QWidget *parent = nullptr);
    ~TipDialog() override;

    Ui::TipDialog *form() const { return ui; }
    int step() const { return m_step; }
    int sampleType() const { return m_sampleType; }
    int residue() const { return m_residue; }
    QString backgroundName() const { return m_backgroundName; }
    QString code() const { return m_code; }
    // A lookup only explains a code: "02134" and "02135" then close like any
    // other page instead of powering off.
    void setLookup(bool lookup) { m_lookup = lookup; }

    // The page text of a code, as the text browser shows it ("" when the code
    // has no text or a picture carries it).
    static QString pageText(const QString &code, int mode, int language, const QString &mail);
    // Codes that have a text or picture page.
    static bool known(const QString &code);

signals:
    void Finshed();

public slots:
    void Up();
    void Next();
    void Exit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    void Settext();
    void setBackground(const QString &name);
    void showWizardStart();
    void showResidueQuestion();

    Ui::TipDialog *ui;
    QString m_code;
    int m_mode;
    bool m_lookup = false;
    int m_step = 0;
    int m_sampleType = 0;
    int m_residue = 0;
    QPixmap m_background;
    QString m_backgroundName;
};

#endif // TIPDIALOG_H
