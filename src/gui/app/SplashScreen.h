#pragma once
// Shown while the presets load: the picture with a status strip below it.
#include <QWidget>

#include <string>

class QLabel;

class CSplashScreen : public QWidget {
    Q_OBJECT
public:
    // The picture comes from `programFolder`'s artwork.
    explicit CSplashScreen(const std::string& programFolder);
    // Shows the text at once: the loading runs between event loop turns.
    void SetStatus(const QString& text);
    QString Status() const;

private:
    QLabel* m_pPicture;
    QLabel* m_pStatus;
};
