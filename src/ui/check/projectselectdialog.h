#ifndef PROJECTSELECTDIALOG_H
#define PROJECTSELECTDIALOG_H

#include <QDialog>
#include <QLabel>
#include <QVector>

class QStackedWidget;
class TVXPushButton;

// Picks one panel project file of "./VORIKA_Project", 24 names a page. On a
// pick the caller's text receives the file's path and the dialog accepts.
class ProjectSelectDialog : public QDialog
{
    Q_OBJECT

public:
    ProjectSelectDialog(QString &path, QWidget *parent = nullptr);
    ~ProjectSelectDialog() override;

    static QString folder() { return QStringLiteral("./VORIKA_Project"); }

    QStackedWidget *stackedWidget = nullptr;
    TVXPushButton *pushButton_Back = nullptr;
    TVXPushButton *pushButton_pagenext = nullptr;
    TVXPushButton *pushButton_pageup = nullptr;

    const QVector<QString> &projects() const { return m_projects; }
    const QVector<QLabel *> &labels() const { return m_labels; }

public slots:
    void getProjects();
    void createButtons();
    void editProject(int index);
    void pageup();
    void pagenext();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVector<QString> m_projects;
    QVector<QLabel *> m_labels;
    QString &m_path;
};

#endif // PROJECTSELECTDIALOG_H
