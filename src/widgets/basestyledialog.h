#ifndef BASESTYLEDIALOG_H
#define BASESTYLEDIALOG_H

#include <QDialog>

// Frame of every full-screen screen: 800 x 600, frameless, common background.
class BaseStyleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BaseStyleDialog(QWidget *parent = nullptr);
    ~BaseStyleDialog() override;
};

#endif // BASESTYLEDIALOG_H
