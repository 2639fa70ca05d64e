/*
 * Colours HTML and CSS text one line (one Qt block) at a time, carrying whatever is still open at
 * a line's end into the next line through the block state. The HTML highlighter walks each line
 * with a single state value: plain text, inside a comment, or inside a tag. The CSS highlighter
 * packs two flags into the state, inside a comment and inside braces. It tracks whether it is past
 * a declaration's colon only within the line.
 */
#include "dialogs/SyntaxHighlighters.h"

namespace {
// Italic is always set explicitly; bold is set only when asked for.
QTextCharFormat Colour(const char* rgb, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(QColor(rgb));
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

// Block states: inside a comment that started on an earlier line.
constexpr int kInComment = 1;
// Inside a tag (HTML) or a rule's braces (CSS) that started on an earlier line.
constexpr int kInTag = 2;
}  // namespace

CHtmlHighlighter::CHtmlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document), m_fmtTag(Colour("#1f4fa0", true)), m_fmtAttribute(Colour("#8a3c00")),
      m_fmtValue(Colour("#2a7a2a")), m_fmtEntity(Colour("#8a1f8a")), m_fmtComment(Colour("#808080", false, true)) {}

void CHtmlHighlighter::highlightBlock(const QString& text) {
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    static const QRegularExpression name(QStringLiteral("[A-Za-z_:][-A-Za-z0-9_:.]*"));
    const int n = static_cast<int>(text.size());
    // A negative previous state (the first line, or one never highlighted) starts in plain text.
    int state = previousBlockState() < 0 ? 0 : previousBlockState();
    int i = 0;
    while (i < n) {
        // A comment runs to "-->" or to the line end; with no "-->" the state stays, so the next
        // line also starts in the comment. For "a -->b" at i=0, end is 2 and stop is 5.
        if (state == kInComment) {
            int end = static_cast<int>(text.indexOf(QStringLiteral("-->"), i));
            int stop = end < 0 ? n : end + 3;
            setFormat(i, stop - i, m_fmtComment);
            i = stop;
            if (end >= 0) state = 0;
            continue;
        }
        if (state == kInTag) {
            QChar c = text[i];
            // Either ">" or "/>" closes the tag and returns to plain text.
            if (c == '>' || (c == '/' && i + 1 < n && text[i + 1] == '>')) {
                int len = c == '>' ? 1 : 2;
                setFormat(i, len, m_fmtTag);
                i += len;
                state = 0;
            } else if (c == '"' || c == '\'') {
                int end = static_cast<int>(text.indexOf(c, i + 1));
                int stop = end < 0 ? n : end + 1;
                setFormat(i, stop - i, m_fmtValue);
                i = stop;
            } else if (auto m = name.match(text, i, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption);
                       m.hasMatch()) {
                setFormat(i, static_cast<int>(m.capturedLength()), m_fmtAttribute);
                i += static_cast<int>(m.capturedLength());
            } else {
                // Characters such as "=" and spaces inside a tag are passed over uncoloured.
                ++i;
            }
            continue;
        }
        // Plain text: look for the next comment, tag or entity.
        if (text.mid(i, 4) == QStringLiteral("<!--")) {
            state = kInComment;
            setFormat(i, 4, m_fmtComment);
            i += 4;
        } else if (text[i] == '<') {
            int start = i++;
            if (i < n && (text[i] == '/' || text[i] == '!')) ++i;
            auto m = name.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) i += static_cast<int>(m.capturedLength());
            setFormat(start, i - start, m_fmtTag);
            state = kInTag;
        } else if (auto m = entity.match(text, i, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
                   text[i] == '&' && m.hasMatch()) {
            setFormat(i, static_cast<int>(m.capturedLength()), m_fmtEntity);
            i += static_cast<int>(m.capturedLength());
        } else {
            ++i;
        }
    }
    // When the stored state changes, Qt highlights the following line again, so an opened comment
    // or tag spreads downward.
    setCurrentBlockState(state);
}

CCssHighlighter::CCssHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document), m_fmtSelector(Colour("#1f4fa0", true)), m_fmtProperty(Colour("#8a3c00")),
      m_fmtValue(Colour("#2a7a2a")), m_fmtComment(Colour("#808080", false, true)) {}

void CCssHighlighter::highlightBlock(const QString& text) {
    const int n = static_cast<int>(text.size());
    // The low bit: inside a comment; the next: inside braces.
    int prev = previousBlockState() < 0 ? 0 : previousBlockState();
    // The two flags are independent: a comment opened inside braces and still open at the line end
    // stores 3, and both come back on the next line.
    bool inComment = prev & kInComment;
    bool inRule = prev & kInTag;
    // This is not stored, so a declaration broken across lines starts its next line in property
    // colour.
    bool inValue = false;   // after the colon of a declaration
    int i = 0;
    while (i < n) {
        if (inComment) {
            int end = static_cast<int>(text.indexOf(QStringLiteral("*/"), i));
            int stop = end < 0 ? n : end + 2;
            setFormat(i, stop - i, m_fmtComment);
            i = stop;
            if (end >= 0) inComment = false;
            continue;
        }
        QChar c = text[i];
        // The comment is only entered here; the inComment branch above colours the rest.
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            inComment = true;
            setFormat(i, 2, m_fmtComment);
            i += 2;
        } else if (c == '{') {
            inRule = true;
            inValue = false;
            ++i;
        } else if (c == '}') {
            inRule = false;
            inValue = false;
            ++i;
        } else if (inRule && c == ':' && !inValue) {
            inValue = true;
            ++i;
        } else if (inRule && c == ';') {
            inValue = false;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else {
            // A run takes the selector colour outside braces, the property colour before the
            // colon, and the value colour after it.
            const QTextCharFormat& fmt = !inRule ? m_fmtSelector : (inValue ? m_fmtValue : m_fmtProperty);
            int start = i;
            while (i < n) {
                QChar d = text[i];
                // A run stops at structural characters so that the outer loop handles them. In
                // "color: red;" inside braces, "color" is a property, the colon switches to value,
                // "red" is a value, and ";" ends the declaration.
                if (d == '{' || d == '}' || d == ';' || (d == '/' && i + 1 < n && text[i + 1] == '*')) break;
                if (inRule && !inValue && d == ':') break;
                ++i;
            }
            setFormat(start, i - start, fmt);
        }
    }
    // For example, a line ending inside braces with no open comment stores 2.
    setCurrentBlockState((inComment ? kInComment : 0) | (inRule ? kInTag : 0));
}
