#ifndef QUERYPICKERS_H
#define QUERYPICKERS_H

#include "widgets/basestyledialog.h"

class QSignalMapper;
class TVXPushButton;

// Full-screen choosers of the result query form. Each press sends the choice
// and closes the picker; there is no cancel.
class SexSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SexSelectDialog(QWidget *parent = nullptr);

    TVXPushButton *button(const char *name) const;

signals:
    void sendsex(QString text);
    // The stored word of the choice: "" for all, "male", "female" or "other".
    // The query takes this, not the caption, so every language finds its records.
    void sendsexword(QString word);

public slots:
    void buttonClickResponse(QString text);

private:
    QSignalMapper *m_mapper;
};

class PatientTypeSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit PatientTypeSelectDialog(QWidget *parent = nullptr);

    TVXPushButton *button(const char *name) const;

signals:
    void sendpatienttype(QString text);

public slots:
    void buttonClickResponse(QString text);

private:
    QSignalMapper *m_mapper;
};

#endif // QUERYPICKERS_H
