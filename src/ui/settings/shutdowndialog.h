#ifndef SHUTDOWNDIALOG_H
#define SHUTDOWNDIALOG_H

#include <QPixmap>
#include <QWidget>

class QLabel;

// The last picture of every orderly stop: "switch the power off".
class ShutDownDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ShutDownDialog(QWidget *parent = nullptr);
    ~ShutDownDialog() override;

    // Makes the one power-off path (MiQC::shutdown) show this screen, as a
    // window of its own over the whole display, once the drawer is sent in.
    static void install();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    QPixmap m_picture;
};

#endif // SHUTDOWNDIALOG_H
