/*
 * Declares the paged help dialog; pages and pageIndex are its only state, read through page and
 * lastPage.
 */
#ifndef HELPDIALOG_H
#define HELPDIALOG_H

#include <QDialog>
#include <QPixmap>
#include <QVector>

class TVXPushButton;

// Operator help: full-screen help pictures paged with up, down and back.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HelpDialog(QWidget *parent = nullptr);
    ~HelpDialog() override;

    int page() const { return pageIndex; }
    // This is 2 for the three English pages and 5 for the six Chinese ones.
    int lastPage() const { return pages.size() - 1; }

private slots:
    void pageup();
    void pagenext();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setEnabledLook(TVXPushButton *button, bool enabled);

    TVXPushButton *pushButton_up = nullptr;
    TVXPushButton *pushButton_next = nullptr;
    TVXPushButton *pushButton_Back = nullptr;
    QVector<QPixmap> pages;
    int pageIndex = 0;
};

#endif // HELPDIALOG_H
