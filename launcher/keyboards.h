#ifndef LAUNCHER_KEYBOARDS_H
#define LAUNCHER_KEYBOARDS_H

#include "input/inputcontext.h"

#include <QDialog>
#include <QMultiMap>
#include <QStringList>
#include <QVector>

class QLineEdit;
class QSignalMapper;

namespace Launcher {

class TVXPushButton;

// What both launcher keyboards share: mapped keys, closing when the focus
// leaves, the rounded outline.
class KeyboardBase : public QDialog
{
    Q_OBJECT

public:
    TVXPushButton *key(int id) const { return m_keys.value(id - 1); }
    int keyCount() const { return m_keys.size(); }

signals:
    void sendPinyin(QString text);

public slots:
    virtual void buttonClickResponse(int id) = 0;
    void saveFocusWidget(QWidget *oldFocus, QWidget *newFocus);

protected:
    KeyboardBase(const QSize &size, const QString &name, Qt::WindowFlags extra);
    TVXPushButton *addKey(int id, const QRect &geometry, const QString &picture, const QFont &font,
                          const QString &caption = QString());
    QLineEdit *addLine(const QRect &geometry, const QFont &font);
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<TVXPushButton *> m_keys;
    QSignalMapper *m_mapper;
};

// Pinyin keyboard: starts in Chinese mode and lower case; its mode and case
// keys show the present state.
class TavrinPinyin : public KeyboardBase
{
    Q_OBJECT

public:
    TavrinPinyin();

    static const QStringList tavrin_lower_letter;
    static const QStringList tavrin_upper_letter;

    QLineEdit *lineEdit_pinyin = nullptr;
    QLineEdit *lineEdit_window = nullptr;
    bool chineseMode() const { return m_chinese; }
    bool upperCase() const { return m_upper; }

    void changeInputMethod();
    void changeLowerUpper();
    void affirmString();

public slots:
    void buttonClickResponse(int id) override;

private:
    void matching();
    void showPage(int page);

    QMultiMap<QString, QString> m_table;
    QStringList m_candidates;
    int m_page = 0;
    bool m_chinese = true;
    bool m_upper = false;
};

// Latin keyboard: one page of digits, letters and space.
class EnglishTavrinPinyin : public KeyboardBase
{
    Q_OBJECT

public:
    EnglishTavrinPinyin();

    static const QStringList english_tavrin_lower_letter;
    static const QStringList english_tavrin_upper_letter;

    QLineEdit *lineEdit_window = nullptr;
    bool upperCase() const { return m_upper; }

    void changeLowerUpper();
    void affirmString();

public slots:
    void buttonClickResponse(int id) override;

private:
    bool m_upper = false;
};

// The input context of the launcher's edits: a tap opens the keyboard of the
// interface language; the typed text comes back through setCommitString().
class TavrinIM : public InputContext
{
    Q_OBJECT

public:
    TavrinIM();
    ~TavrinIM() override;

    QString identifierName() override { return QStringLiteral("TavrinIM input"); }
    QString language() override { return QStringLiteral("TavrinPinyinDialog"); }
    void reset() override { }
    bool isComposing() const override { return true; }
    bool filterEvent(const QEvent *event) override;

    void changeInputMethod();
    KeyboardBase *keyboard() const;
    TavrinPinyin *pinyinKeyboard() const { return m_pinyin; }
    EnglishTavrinPinyin *latinKeyboard() const { return m_latin; }

signals:
    void setCommitString(QString text);

private slots:
    void confirmString(QString text);

private:
    TavrinPinyin *m_pinyin = nullptr;
    EnglishTavrinPinyin *m_latin = nullptr;
};

} // namespace Launcher

#endif // LAUNCHER_KEYBOARDS_H
