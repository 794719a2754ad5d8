#ifndef PAGEDROWSDIALOG_H
#define PAGEDROWSDIALOG_H

#include "widgets/basestyledialog.h"

#include <QVector>

class PleaseWaitWidget;
class QStackedWidget;
class TVXPushButton;

// An editor with rows on stacked pages of ten, arrows at either edge and
// bottom buttons that wait while the numeric keypad is up: the range and
// calibration-factor editors.
class PagedRowsDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    QStackedWidget *pages() const { return m_stack; }

public slots:
    void pageup();
    void pagenext();
    void panelshow();
    void panelhide();

protected:
    PagedRowsDialog(const QRect &stackGeometry, QWidget *parent);
    ~PagedRowsDialog() override;
    // The arrows for m_rowCount rows; called once the rows are on their pages.
    void updatePaging();
    // A one-button message box over the editor.
    void tell(const QString &text);
    // The busy overlay of a save, drawn at once; Save and Back go away.
    PleaseWaitWidget *showSaving();

    QStackedWidget *m_stack;
    TVXPushButton *m_left;
    TVXPushButton *m_right;
    QVector<TVXPushButton *> m_keypadLocked; // Save and Back
    int m_rowCount = 0;
    bool m_arrowPictures = true;
};

#endif // PAGEDROWSDIALOG_H
