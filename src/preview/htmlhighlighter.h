#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace mosaica {

/** Colours the tags, attribute names and attribute values of an HTML page. */
class HtmlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit HtmlHighlighter(QTextDocument *document);

    QTextCharFormat tagFormat() const { return m_tag; }
    QTextCharFormat attributeFormat() const { return m_attribute; }
    QTextCharFormat valueFormat() const { return m_value; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_tag;
    QTextCharFormat m_attribute;
    QTextCharFormat m_value;
    QRegularExpression m_tagPattern;
    QRegularExpression m_attributePattern;
};

} // namespace mosaica
