#pragma once
// What the user journeys share: dialogs answered with real input from inside
// their own event loop (a modal dialog blocks the key or click that opened
// it), moving through a grid with the keyboard, letters typed for mnemonics
// in any language, and looking at a published page in Chromium.
#include "GuiInput.h"
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <string>

namespace gui {

// A letter as the keyboard sends it: its key and its text (mnemonics match the text).
inline void Letter(QChar c, Qt::KeyboardModifiers mods = {}) {
    KeysCanGo();
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key(c.toUpper().unicode()), QString(c),
                        mods);
}

// Alt and the mnemonic letter of `button`'s caption.
inline bool PressMnemonic(QAbstractButton* button) {
    const QChar m = MnemonicOf(button ? button->text() : QString());
    if (m.isNull()) return false;
    Letter(m, Qt::AltModifier);
    return true;
}

// Runs `act` on the next shown modal dialog of type T, from inside that
// dialog's event loop; `*done` says whether it ran and the dialog closed.
// Polls for the dialog (it appears when the event that opens it is handled),
// up to half a minute. A dialog that `act` failed to close is rejected, so a
// failing journey ends instead of waiting for ever (and `*done` stays false).
template <class T>
void WhenDialog(std::function<void(T*)> act, bool* done) {
    *done = false;
    auto tries = std::make_shared<int>(0);
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, act, done] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // The window manager gives a new window the keyboard when it trusts the
        // input that opened it; test input carries no such proof, so the dialog
        // asks for it as a click on its frame would.
        if (dialog && dialog->isVisible()) {
            dialog->activateWindow();
            WaitFor([dialog] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 5000);
        }
        if (dialog && dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            QPointer<T> guard(dialog);
            act(dialog);
            const bool closed = WaitFor([guard] { return !guard || !guard->isVisible(); }, 10000);
            if (!closed) {
                qWarning("%s was still open after the journey's answer", T::staticMetaObject.className());
                guard->reject();
            }
            *done = closed;
        } else if (++*tries > 1500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

// Records and closes every error box (a box with only an OK button) while it
// lives: the journeys expect none, and an unexpected one must not hold them up.
class CErrorBoxWatch {
public:
    CErrorBoxWatch() {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->standardButtons() != QMessageBox::Ok) return;
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// The file dialog's name box with `path` typed into it, accepted with Enter.
// With `keysOnly` the box is reached with Tab, else with a click.
inline void AnswerFileDialog(QFileDialog* dialog, const QString& path, bool keysOnly) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return;
    if (keysOnly) {
        for (int i = 0; i < 20 && Focus() != name; ++i) Key(Qt::Key_Tab);
    } else {
        Click(name);
    }
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(path);
    Key(Qt::Key_Return);
}

// Moves the current row of `grid` to `row` with the arrow keys (Right opens a
// closed group on the way). False when it never got there.
inline bool KeyTo(CPropertyGridWidget* grid, GridHandle row) {
    QTreeWidget* tree = grid->Tree();
    QTreeWidgetItem* target = grid->ItemOf(row);
    if (Focus() != tree) return false;
    Key(Qt::Key_Home);
    for (int i = 0; i < 600; ++i) {
        QTreeWidgetItem* current = tree->currentItem();
        if (current == target) return true;
        bool above = false;
        for (QTreeWidgetItem* p = target->parent(); p; p = p->parent()) above = above || p == current;
        Key(above && !current->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
    }
    return false;
}

// Node looks at the published page in Chromium; "" when the page shows the
// item `text` linking to `url`, else what went wrong.
inline QString CheckPublishedPage(const QString& folder, const QString& page, const QString& text, const QString& url) {
    QProcess node;
    node.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LK_STAGE_DIR", LK_STAGE_DIR);
    env.insert("NODE_PATH", QStringLiteral(LK_SOURCE_DIR) + "/node_modules");
    node.setProcessEnvironment(env);
    node.start(LK_NODE, {QStringLiteral(LK_SOURCE_DIR) + "/tests/gui/app/published_page.mjs", folder, page, text, url});
    if (!node.waitForStarted(30000)) return "node did not start";
    node.waitForFinished(180000);
    const QString out = QString::fromUtf8(node.readAll());
    return node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0 ? QString() : out;
}

}  // namespace gui
