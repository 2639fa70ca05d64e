#pragma once
// Shown while the presets load: the picture with a status strip below it.
#include <QWidget>

class QLabel;

class CSplashScreen : public QWidget {
    Q_OBJECT
public:
    CSplashScreen();
    // Shows the text at once: the loading runs between event loop turns.
    void SetStatus(const QString& text);
    QString Status() const;

private:
    QLabel* m_pPicture;
    QLabel* m_pStatus;
};
