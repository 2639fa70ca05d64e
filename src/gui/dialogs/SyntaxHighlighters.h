#pragma once
// Colours for the HTML and CSS editor boxes.
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

// Tags, attribute names and values, entities and comments.
class CHtmlHighlighter : public QSyntaxHighlighter {
public:
    explicit CHtmlHighlighter(QTextDocument* document);

    QTextCharFormat m_fmtTag, m_fmtAttribute, m_fmtValue, m_fmtEntity, m_fmtComment;

protected:
    void highlightBlock(const QString& text) override;
};

// Selectors, property names, values and comments.
class CCssHighlighter : public QSyntaxHighlighter {
public:
    explicit CCssHighlighter(QTextDocument* document);

    QTextCharFormat m_fmtSelector, m_fmtProperty, m_fmtValue, m_fmtComment;

protected:
    void highlightBlock(const QString& text) override;
};
