/*
 * Picks Alt-key letters for captions in Qt's "&" notation. Each AssignMnemonics overload makes two
 * passes: first it collects the letters that captions already own into a lower-case used string,
 * then WithMnemonic gives each remaining caption a letter that is not in it.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

QChar MnemonicOf(const QString& text) {
    // Stops one short of the end, so a trailing lone "&" gives no letter; for example, "Save &&
    // &Quit" skips the doubled pair and returns 'q'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;  // "&&" is a plain ampersand
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

QString WithMnemonic(const QString& text, QString& used) {
    if (text.isEmpty()) return text;
    if (const QChar m = MnemonicOf(text); !m.isNull()) {
        used += m;
        return text;
    }
    // Word starts first, then any letter or digit; "&" in the text stays literal.
    auto pick = [&](bool wordStart) -> qsizetype {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isLetterOrNumber() || used.contains(c.toLower())) continue;
            // In the word-start pass a character after a letter or digit is skipped; for "Open
            // file" with 'o' used, 'f' is picked before 'p'.
            if (wordStart && i > 0 && text[i - 1].isLetterOrNumber()) continue;
            return i;
        }
        return -1;
    };
    qsizetype at = pick(true);
    if (at < 0) at = pick(false);
    QString escaped = text;
    escaped.replace("&", "&&");
    if (at < 0) return escaped;
    used += text[at].toLower();
    // Ampersands before the chosen letter were doubled.
    const qsizetype shift = text.left(at).count('&');
    return escaped.insert(at + shift, '&');
}

void AssignMnemonics(QWidget* window, const QString& reserved) {
    QString used = reserved.toLower();
    // Captions that bring their own letter go first, so no other caption takes it.
    auto own = [&](const QString& text) {
        if (const QChar m = MnemonicOf(text); !m.isNull()) used += m;
    };
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) own(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) own(g->title());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) own(l->text());
    }
    // Every pass-one letter stays reserved, including those of group boxes and hidden buttons, but
    // only visible buttons and plain-text buddied labels get new ones.
    for (QWidget* w : widgets) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty() && b->text() != "..." && b->isVisibleTo(window)) b->setText(WithMnemonic(b->text(), used));
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->textFormat() != Qt::RichText) {
            l->setText(WithMnemonic(l->text(), used));
        }
    }
}

void AssignMnemonics(QMenu* menu) {
    QString used;
    for (QAction* a : menu->actions())
        if (const QChar m = MnemonicOf(a->text()); !m.isNull()) used += m;
    // Separators get no letter, and each submenu starts its own used set, so its items may repeat
    // the parent's letters.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        a->setText(WithMnemonic(a->text(), used));
        if (QMenu* sub = a->menu()) AssignMnemonics(sub);
    }
}

void AssignMnemonics(QMenuBar* bar) {
    QString used;
    for (QAction* a : bar->actions())
        if (const QChar m = MnemonicOf(a->text()); !m.isNull()) used += m;
    for (QAction* a : bar->actions()) {
        a->setText(WithMnemonic(a->text(), used));
        if (QMenu* menu = a->menu()) AssignMnemonics(menu);
    }
}
