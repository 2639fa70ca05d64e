#pragma once
// What a command wrote and where, shown in the status bar with a button that
// opens the result (the folder or the page). It stays until the next report.
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class CStatusReport : public QWidget {
    Q_OBJECT
public:
    explicit CStatusReport(QWidget* parent = nullptr);
    // `action` empty: no button.
    void Show(const QString& text, const QString& actionText = {}, std::function<void()> action = {});
    QString Text() const;
    QPushButton* ActionButton() const { return m_pButton; }

private:
    QLabel* m_pLabel;
    QPushButton* m_pButton;
    std::function<void()> m_action;
};
