#ifndef CHECKFLOWRIG_H
#define CHECKFLOWRIG_H

#include "MiQC/miqc.h"
#include "settings/cfgsettingini.h"

#include <QLabel>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

// What the check screens' tests share.

// The photometer's DA levels that bring the model's lamp to about 13000,
// and the dark references the model's photometer reads.
inline McuCfg opticalSettings(McuCfg cfg)
{
    const quint8 levels[9] = {78, 61, 54, 52, 50, 52, 54, 56, 59};
    for (int w = 0; w < 9; ++w)
        MiQC::level(cfg, w) = levels[w];
    cfg.wl1id = QList<quint8>() << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150;
    cfg.wl2id = QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160;
    return cfg;
}

// Every text a screen shows in its labels and text panes, "|" between.
inline QString textsOf(QWidget &w)
{
    QStringList out;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    for (QTextBrowser *t : w.findChildren<QTextBrowser *>())
        if (!t->toPlainText().isEmpty())
            out << t->toPlainText();
    return out.join(QLatin1Char('|'));
}

#endif // CHECKFLOWRIG_H
