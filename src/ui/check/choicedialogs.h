#ifndef CHOICEDIALOGS_H
#define CHOICEDIALOGS_H

#include "widgets/basestyledialog.h"

#include <QString>
#include <QVector>

class TVXPushButton;

// Any list of texts as pages of nine buttons; hands back the caption pressed.
// The caller deletes it after reading getChoiceName().
class SelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    SelectDialog(QVector<QString> choices, QWidget *parent = nullptr);
    ~SelectDialog() override;

    QString getChoiceName() const { return choiceName; }
    int getTotalPage() const { return (choices.size() + 8) / 9; }
    bool UpdateButtonByPageIndex(int page);
    void HideAllButton();

    int page() const { return pageIndex; }
    const QVector<TVXPushButton *> &buttons() const { return choiceButtons; }
    TVXPushButton *previousArrow() const { return previous; }
    TVXPushButton *nextArrow() const { return nextButton; }
    TVXPushButton *backButton() const { return back; }

private slots:
    void checkNextPage();
    void checkPreviousPage();
    void slots_checkButton();

private:
    void updateArrows();

    QVector<TVXPushButton *> choiceButtons;
    TVXPushButton *back = nullptr;
    TVXPushButton *previous = nullptr;
    TVXPushButton *nextButton = nullptr;
    int pageIndex = 0;
    QVector<QString> choices;
    QString choiceName;
};

// Serum-matrix or other control material, into GlobalVariable::scontroltype.
// Deletes itself on close.
class SelectControlTypeDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SelectControlTypeDialog(QWidget *parent = nullptr);
    ~SelectControlTypeDialog() override;

    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton_noserum = nullptr;
    TVXPushButton *pushButton_serum = nullptr;

private slots:
    void selectserum();
    void selectnoserum();
};

// The patient's sex. Mode 0 stores it in GlobalVariable::spatient and
// accepts; any other mode emits sendsex and closes. Deletes itself on close.
class SelectSexDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    SelectSexDialog(int sexMode, QWidget *parent = nullptr);
    ~SelectSexDialog() override;

    TVXPushButton *pushButton_Cancel = nullptr;
    TVXPushButton *pushButton_Female = nullptr;
    TVXPushButton *pushButton_Male = nullptr;
    TVXPushButton *pushButton_Other = nullptr;

signals:
    void sendsex(QString sex);

private slots:
    void selectmale() { choose(QStringLiteral("male")); }
    void selectfemale() { choose(QStringLiteral("female")); }
    void selectother() { choose(QStringLiteral("other")); }

private:
    void choose(const QString &word);

    int sexMode;
};

#endif // CHOICEDIALOGS_H
