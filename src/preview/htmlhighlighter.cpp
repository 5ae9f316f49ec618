/*
 * Colours HTML in a text document one block at a time. Each tag's "<", name and ">" get the tag
 * format, and the tag's remaining text is searched again for attribute names and values. The
 * closing ">" and closing quotes are optional in the patterns, so a tag or value cut off at the
 * end of a block is still coloured.
 */
#include "htmlhighlighter.h"

namespace mosaica {

HtmlHighlighter::HtmlHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_tagPattern(QStringLiteral("<(/?[A-Za-z][A-Za-z0-9]*)([^>]*)>?"))
    , m_attributePattern(
          QStringLiteral("([^\\s=/>]+)(?:\\s*=\\s*(\"[^\"]*\"?|'[^']*'?|[^\\s>]*))?"))
{
    m_tag.setForeground(QColor(0x80, 0x00, 0x80));
    m_tag.setFontWeight(QFont::Bold);
    m_attribute.setForeground(QColor(0xA0, 0x40, 0x00));
    m_value.setForeground(QColor(0x00, 0x00, 0xC0));
}

void HtmlHighlighter::highlightBlock(const QString &text)
{
    for (auto tags = m_tagPattern.globalMatch(text); tags.hasNext();) {
        const auto tag = tags.next();
        // Colours the "<" that starts the match.
        setFormat(static_cast<int>(tag.capturedStart()), 1, m_tag);
        setFormat(
            static_cast<int>(tag.capturedStart(1)), static_cast<int>(tag.capturedLength(1)), m_tag);
        // The match reaches past group 2 only when a ">" was found, so an unclosed tag gets no
        // closing mark.
        if (tag.capturedEnd() > tag.capturedEnd(2))
            setFormat(static_cast<int>(tag.capturedEnd(2)), 1, m_tag);
        const QString attributes = tag.captured(2);
        // Attribute positions are relative to the captured attribute text, so the group's start is
        // added to map them onto the block.
        const int offset = static_cast<int>(tag.capturedStart(2));
        for (auto found = m_attributePattern.globalMatch(attributes); found.hasNext();) {
            const auto attribute = found.next();
            setFormat(offset + static_cast<int>(attribute.capturedStart(1)),
                      static_cast<int>(attribute.capturedLength(1)),
                      m_attribute);
            // A bare name has an empty value group and gets no value colour.
            if (attribute.capturedLength(2) > 0)
                setFormat(offset + static_cast<int>(attribute.capturedStart(2)),
                          static_cast<int>(attribute.capturedLength(2)),
                          m_value);
        }
    }
}

} // namespace mosaica
