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
    // The window's size (without its frame) for a menu of that size.
    virtual QSize SizeFor(int width, int height) const { return QSize(width, height); }

signals:
    void menuReady(const QJsonObject& event, qint64 msSinceLoad);
    // The user closed the window: the next refresh opens a new one.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override {
        emit closed();
        QWidget::closeEvent(event);
    }
};
