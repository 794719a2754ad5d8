#ifndef SELECTOFFICEDIALOG_H
#define SELECTOFFICEDIALOG_H

#include "widgets/basestyledialog.h"

#include <QVariant>
#include <QVector>

class QButtonGroup;
class QSignalMapper;
class QStackedWidget;
class TVXPushButton;

// The offices of the office store, nine a page, from the list's last entry
// to its first. A tap sends the office's name and closes the picker.
class SelectOfficeDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SelectOfficeDialog(QWidget *parent = nullptr);
    ~SelectOfficeDialog() override;

    TVXPushButton *pushButton_left = nullptr;
    TVXPushButton *pushButton_right = nullptr;
    QStackedWidget *stackedWidget = nullptr;

    const QVector<TVXPushButton *> &officeButtons() const { return m_buttons; }
    // The caption of an office: English and the other Latin languages break
    // after the first word.
    static QString caption(const QString &office);

signals:
    void sendoffice(QString office);

public slots:
    void buttonClicked(int index);
    void pageup();
    void pagenext();

private:
    void updateArrows();

    QButtonGroup *m_group = nullptr;
    QList<QVariant> m_offices;
    QSignalMapper *m_mapper = nullptr;
    TVXPushButton *m_lastButton = nullptr;
    QVector<TVXPushButton *> m_buttons;
};

#endif // SELECTOFFICEDIALOG_H
