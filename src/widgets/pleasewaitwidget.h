#ifndef PLEASEWAITWIDGET_H
#define PLEASEWAITWIDGET_H

#include <QPixmap>
#include <QWidget>

class TVXPushButton;

// Full-screen busy overlay with one line of text and an optional cancel
// button. It deletes itself on close: create it with new, never own it.
class PleaseWaitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PleaseWaitWidget(const QString &text, int withCancel = 0, QWidget *parent = nullptr);
    ~PleaseWaitWidget() override;

    void Setshow(const QString &text);
    QString shownText() const { return text + QStringLiteral("..."); }

signals:
    void cancel();

private slots:
    void Cancel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TVXPushButton *pushButton_Cancel = nullptr;
    QPixmap background;
    QString text;
    int withCancel = 0;
};

#endif // PLEASEWAITWIDGET_H
