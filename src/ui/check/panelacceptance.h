#ifndef PANELACCEPTANCE_H
#define PANELACCEPTANCE_H

#include "data/vorikacode.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>

#include <functional>

class ProjectInfo;

// The acceptance of one decoded panel code, shared by every panel scan
// screen: retest, expiry, software version, demonstration and foil-bag codes,
// reuse, then the project and corrections are handed back and the operator
// confirms. Each refusal is one modal box; what follows it depends on the
// reader the screen serves.
class PanelAcceptance
{
public:
    enum class Member { Engine, Serial, Camera, Phone };
    enum class Outcome { Rearm, Close, Accept };

    // One message box as the acceptance asks it.
    struct Box
    {
        QString text;
        QString info1; // second line of the three-line box
        QString prompt; // extra prompt of the three-line box
        int promptColour = 1; // 0 red, 1 black
        bool threeLine = false;
        bool yesNo = false; // "是"/"否"; else the single "确定"
    };
    // Shows the box modally; true for "是" or the single button.
    using Ask = std::function<bool(const Box &)>;

    PanelAcceptance(Member member, int &lot, ProjectInfo &project,
                    QVector<CorrectInfo> &corrections);

    // One pass on the code VorikaCode holds now.
    Outcome run();

    void setAsk(Ask ask) { m_ask = std::move(ask); }
    bool ask(const Box &box) const { return m_ask(box); }
    // Panel id -> project base name, as the database lists them.
    QMap<int, QString> projectNames;

    // ":/VORIKA_Project/<name>[_wholeblood].pob" for the panel id.
    QString getProjectName(int panelId) const;
    // Display name in the interface language; empty for an id not catalogued.
    static QString displayName(int panelId);

    // 365 when a 29 February falls in the year starting on the lot date.
    static int shelfWindowDays(const QDate &lotDate);
    // The demonstration kit never expires; a lot date that is no date has.
    static bool expired(const QString &lotDateText, int panelId, const QDate &today);
    // A lot made after today means the instrument's clock is wrong (lost
    // with its battery): the expiry count cannot be trusted then.
    static bool lotAfterToday(const QString &lotDateText, int panelId, const QDate &today);
    static bool showBox(const Box &box);

private:
    enum class Refusal { Retest, Expired, Reused, Foil, Unreadable, DatabaseUnreadable };
    Outcome refuse(Refusal kind, const Box &box);

    Member m_member;
    int &m_lot;
    ProjectInfo &m_project;
    QVector<CorrectInfo> &m_corrections;
    Ask m_ask = &PanelAcceptance::showBox;
};

#endif // PANELACCEPTANCE_H
