/*
 * Builds a frameless, always-on-top splash window of 400 by 335 pixels, with the picture label
 * over the top 320 rows and the status label in the 15 below. SetStatus repaints the strip at once
 * and handles pending non-input events, so that a caller doing long work on the GUI thread can
 * report progress between its steps.
 */
#include "SplashScreen.h"

#include "QtText.h"

#include "Artwork.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

CSplashScreen::CSplashScreen(const std::string& programFolder)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAccessibleName("Larkspire");
    setFixedSize(400, 335);  // 320 pixels of picture and a 15-pixel status strip
    m_pPicture = new QLabel(this);
    m_pPicture->setGeometry(0, 0, 400, 320);
    m_pPicture->setPixmap(ArtworkPixmap(programFolder, "splash", devicePixelRatioF()));
    m_pPicture->setAccessibleName("Larkspire");
    m_pStatus = new QLabel(this);
    m_pStatus->setGeometry(0, 320, 400, 15);
    m_pStatus->setAccessibleName(QText(EText::LoadingStatus));
    QFont f = m_pStatus->font();
    f.setPixelSize(11);
    m_pStatus->setFont(f);
    m_pStatus->setContentsMargins(4, 0, 4, 0);
    m_pStatus->setAutoFillBackground(true);
    // Centres the window on the primary screen's free area, since 200 and 167 are about half of
    // 400 and 335. With no primary screen, the window stays wherever Qt placed it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(200, 167));
}

void CSplashScreen::SetStatus(const QString& text) {
    m_pStatus->setText(text);
    m_pStatus->repaint();
    // Keep the window responsive between the loading steps.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString CSplashScreen::Status() const { return m_pStatus->text(); }
