/*
 * Builds a frameless 800 by 600 screen of a shutdown picture with a centred white prompt, and
 * install hands MiQC a callback that creates and shows that screen.
 */
#include "shutdowndialog.h"

#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

ShutDownDialog::ShutDownDialog(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    UiStyle::ensureResources();
    m_picture.load(QStringLiteral(":images/shutdown.png"));
    setObjectName(QStringLiteral("ShutDownDialog"));
    resize(800, 600);
    move(0, 0);
    setWindowFlags(Qt::FramelessWindowHint);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(0, 280, 800, 40);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(tr("请关闭电源"));
    // With Chinese selected, the font list puts a Chinese family ahead of Roboto.
    m_label->setFont(QFont(GlobalVariable::slanguage == GlobalVariable::Chinese
                                   ? QStringLiteral("方正兰亭,Roboto")
                                   : QStringLiteral("Roboto"),
                           12));
    // White text is set for every colour group, so the prompt stays readable on the dark picture.
    QPalette palette = m_label->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    m_label->setPalette(palette);
}

ShutDownDialog::~ShutDownDialog() = default;

void ShutDownDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void ShutDownDialog::install()
{
    MiQC::setShutdownScreen([] {
        // Never closed: the power switch ends the run.
        auto *screen = new ShutDownDialog;
        // Showing, raising, repainting and then pumping events make the screen appear at once
        // instead of waiting for the event loop.
        screen->setVisible(true);
        screen->raise();
        screen->repaint();
        QCoreApplication::processEvents();
    });
}
