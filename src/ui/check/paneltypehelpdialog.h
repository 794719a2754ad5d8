#ifndef PANELTYPEHELPDIALOG_H
#define PANELTYPEHELPDIALOG_H

#include <QDialog>
#include <QImage>

class QCheckBox;
class TVXPushButton;

// Loading help of a check. Kinds 1 and 4: two help pages for panels with and
// without the blue film; kind 3: the film-free note; kind 0: asks whether the
// blue film is off ("否" rejects). The box silences the prompt in Setting.ini.
class PanelTypeHelpDialog : public QDialog
{
    Q_OBJECT

public:
    PanelTypeHelpDialog(int kind, QWidget *parent = nullptr);
    ~PanelTypeHelpDialog() override;

    TVXPushButton *pushButton_next = nullptr;
    TVXPushButton *pushButton_Go = nullptr;
    TVXPushButton *pushButton_up = nullptr;
    QCheckBox *checkBox = nullptr;

    int page() const { return m_page; }
    int kind() const { return m_kind; }

public slots:
    void pageup();
    void pagenext();
    void jump();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    bool helpPages() const { return m_kind == 1 || m_kind == 4; }
    void silence();

    QImage m_first;
    QImage m_second;
    int m_page = 0;
    int m_kind;
};

#endif // PANELTYPEHELPDIALOG_H
