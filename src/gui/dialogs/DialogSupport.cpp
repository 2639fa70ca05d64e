/*
 * Glue shared by the dialogs: a page viewer that forwards pages to a callback, per-window tool-tip
 * hints that one bool can switch off, and CR LF conversion for text boxes. Hints work in two
 * steps: SetHint installs the window's shared filter on a widget, and SetHintSwitch points that
 * filter at the flag it reads on every tool-tip event.
 */
#include "dialogs/DialogSupport.h"

#include <QEvent>
#include <QWidget>

#include "lang/Lang.h"
#include "output/OutputText.h"
#include "platform/Paths.h"

CCallbackPageViewer::CCallbackPageViewer(PageOpener opener) : CPageViewer(nullptr), m_opener(std::move(opener)) {}

bool CCallbackPageViewer::OpenPage(const std::string& pagePath) {
    // With no callback the page cannot be shown, which is reported as false.
    if (!m_opener) return false;
    const std::string path = NormalizeSeparators(pagePath);
    // The normalized path is split into its folder and its file name, the two parts the opener
    // takes.
    return m_opener(FolderOfPath(path), FileNameOf(path));
}

namespace {
// Swallows tool-tip events while hints are switched off, so one setting
// governs every hint without re-setting the texts.
class CHintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true drops the event, so no tip appears; with no switch set, tips always show.
        if (event->type() == QEvent::ToolTip && m_pShowHints && !*m_pShowHints) return true;
        return QObject::eventFilter(watched, event);
    }
    const bool* m_pShowHints = nullptr;
};

// One filter per window, found by name (the class has no meta-object of its own).
CHintFilter* HintFilterOf(QWidget* widget) {
    // The filter is a direct child of the top-level window, found again by this name and deleted
    // along with the window.
    static const QString name = QStringLiteral("lk_hint_filter");
    QWidget* window = widget->window();
    if (QObject* filter = window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return static_cast<CHintFilter*>(filter);
    auto* filter = new CHintFilter(window);
    filter->setObjectName(name);
    return filter;
}
}  // namespace

void SetHint(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    // Thirty seconds, given in milliseconds.
    widget->setToolTipDuration(30000);
    widget->installEventFilter(HintFilterOf(widget));
}

// The flag is read on each tool tip, so flipping it takes effect at once; the pointer must stay
// valid while the window can show hints.
void SetHintSwitch(QWidget* window, const bool* showHints) { HintFilterOf(window)->m_pShowHints = showHints; }

QString ToBoxText(const std::string& crlfText) {
    QString text = Q(crlfText);
    // For example "a\r\nb" becomes "a\nb"; FromBoxText turns it back into "a\r\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string FromBoxText(const QString& boxText) {
    QString text = boxText;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return S(text);
}
