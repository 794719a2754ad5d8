#ifndef WIDGETSFIXTURE_H
#define WIDGETSFIXTURE_H

#include "languagescope.h"
#include "platform/spibus.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

class QWidget;
class TVXPushButton;

// Records every SPI word and when it was sent (instrument ms).
class RecordingSpiBus : public SpiBus
{
public:
    bool transfer(quint32 word, quint32 *received) override;
    QVector<quint32> words;
    QVector<qint64> times;
};

// Clicks the button captioned `caption` on the modal box that opens next.
void clickOnNextModal(const QString &caption);
// Closes (accepts) the modal box that opens next and counts it.
void acceptNextModal(int *count, QString *text = nullptr);
TVXPushButton *buttonCaptioned(QWidget *parent, const QString &caption);

#endif // WIDGETSFIXTURE_H
