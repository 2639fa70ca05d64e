#pragma once
// What the main window needs of its preview window. The real one plays the
// menu in a web view; tests put a recording one in its place.
#include <QCloseEvent>
#include <QJsonObject>
#include <QWidget>

class CPreviewHost : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Shows the working folder's movie at the menu's size, with a new player.
    virtual bool LoadPreview(int width, int height) = 0;
    // Why the last load plays in Ruffle although the page runtime was chosen
    // (empty when it did not fall back).
    virtual QString RuntimeNote() const { return {}; }
    // The window's size (without its frame) for a menu of that size.
    virtual QSize SizeFor(int width, int height) const { return QSize(width, height); }

signals:
    void menuReady(const QJsonObject& event, qint64 msSinceLoad);
    // The page runtime could not draw this load's menu, so the movie plays in
    // Ruffle; `reason` says why.
    void playsInRuffle(const QString& reason);
    // The user closed the window: the next refresh opens a new one.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override {
        emit closed();
        QWidget::closeEvent(event);
    }
};
