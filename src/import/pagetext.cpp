/*
 * Turns a page's raw bytes into UTF-8 text, choosing the encoding in the order a browser does, and
 * turns such text back into windows-1252 bytes. decodePage tries byte order marks first, then the
 * Prescan class, then a UTF-8 validity check, and finally windows-1252 with the open bytes kept as
 * private characters. Prescan walks the first PrescanLength bytes looking for a META element whose
 * attributes name a known label. Its one cursor, m_pos, is advanced by run, meta and attribute
 * alike, so each call picks up where the one before it stopped. encodeWindows1252 reverses the
 * last path, so a page guessed as windows-1252 can be written back byte for byte.
 */
#include "pagetext.h"

#include "text/encoding.h"
#include "text/text.h"
#include "webencoding.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace mosaica {

namespace {

// The prescan looks no further than this many bytes. A META element past it, or one cut off by it,
// names nothing.
constexpr std::size_t PrescanLength = 1024;

// Only text is folded to lowercase, so prefix must already be lowercase ASCII.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    // The room left is computed with min so that an at past the end gives zero instead of wrapping
    // around. For example, with size 3, at 5 and prefix "<!", the room is 0, which is less than 2,
    // so the result is false.
    if (text.size() - std::min(at, text.size()) < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[at + i]) != prefix[i])
            return false;
    }
    return true;
}

// The charset of a META element's content attribute ("text/html; charset=big5").
std::string charsetOfContent(std::string_view content)
{
    std::size_t at = 0;
    // A "charset" not followed by "=" (after optional spaces) is skipped, and the search resumes
    // after it. So "charset charset=utf-8" still finds utf-8.
    while (true) {
        std::size_t found = std::string::npos;
        // The bound i + 7 <= size keeps all seven letters of "charset" inside content.
        for (std::size_t i = at; i + 7 <= content.size(); ++i) {
            if (startsWithNoCase(content, i, "charset")) {
                found = i;
                break;
            }
        }
        if (found == std::string::npos)
            return {};
        at = found + 7;
        while (at < content.size() && isHtmlSpace(content[at]))
            ++at;
        if (at < content.size() && content[at] == '=')
            break;
    }
    // Steps past the "=" that ended the loop.
    ++at;
    while (at < content.size() && isHtmlSpace(content[at]))
        ++at;
    if (at >= content.size())
        return {};
    // A quoted value runs to the matching quote. With no closing quote there is no charset at all,
    // so charset="big5 gives an empty result.
    if (content[at] == '"' || content[at] == '\'') {
        const auto end = content.find(content[at], at + 1);
        if (end == std::string::npos)
            return {};
        return std::string(content.substr(at + 1, end - at - 1));
    }
    // An unquoted value ends at a space or ';', so "charset=big5; x" gives "big5".
    auto end = at;
    while (end < content.size() && !isHtmlSpace(content[end]) && content[end] != ';')
        ++end;
    return std::string(content.substr(at, end - at));
}

// The byte-stream prescan of the HTML standard over the first 1024 bytes.
class Prescan
{
public:
    // substr keeps a shorter page whole and cuts a longer one at PrescanLength.
    explicit Prescan(std::string_view bytes)
        : m_text(bytes.substr(0, PrescanLength))
    { }

    // The cases are tried in a fixed order: comments, META tags, other tags, then "<!", "</" and
    // "<?" constructs, and otherwise the scan moves on by one byte. A comment or construct with no
    // end inside the window stops the scan with nothing.
    const WebEncoding *run()
    {
        while (m_pos < m_text.size()) {
            if (startsWithNoCase(m_text, m_pos, "<!--")) {
                // Searching from m_pos + 2 lets "<!-->" close itself, because the opener's dashes
                // count toward "-->".
                const auto end = m_text.find("-->", m_pos + 2);
                if (end == std::string::npos)
                    return nullptr;
                m_pos = end + 3;
                continue;
            }
            // The name must be followed by a space or '/', so "<metadata" is handled as an
            // ordinary tag.
            if (startsWithNoCase(m_text, m_pos, "<meta") && m_pos + 5 < m_text.size()
                && (isHtmlSpace(m_text[m_pos + 5]) || m_text[m_pos + 5] == '/')) {
                // If this META names nothing, scanning resumes after its attributes, which meta
                // has already consumed.
                m_pos += 5;
                if (const WebEncoding *encoding = meta())
                    return encoding;
                continue;
            }
            if (m_text[m_pos] == '<' && m_pos + 1 < m_text.size()
                && (isAsciiLetter(m_text[m_pos + 1])
                    || (m_text[m_pos + 1] == '/' && m_pos + 2 < m_text.size()
                        && isAsciiLetter(m_text[m_pos + 2])))) {
                // Skips the tag name. The attributes are then read only to move past them, so a
                // '>' inside a quoted value does not end the tag early. The '>' that stops them is
                // stepped over by the final ++m_pos.
                while (m_pos < m_text.size() && !isHtmlSpace(m_text[m_pos]) && m_text[m_pos] != '>')
                    ++m_pos;
                while (attribute()) { }
                continue;
            }
            // Reached only when no earlier case matched, for example "</" followed by a
            // non-letter, or a doctype.
            if (startsWithNoCase(m_text, m_pos, "<!") || startsWithNoCase(m_text, m_pos, "</")
                || startsWithNoCase(m_text, m_pos, "<?")) {
                const auto end = m_text.find('>', m_pos);
                if (end == std::string::npos)
                    return nullptr;
                m_pos = end + 1;
                continue;
            }
            ++m_pos;
        }
        return nullptr;
    }

private:
    // attribute lowercases both name and value as it reads them, so the comparisons in meta ignore
    // case.
    struct Attribute
    {
        std::string name;
        std::string value;
    };

    // A META element's encoding, read as the standard's prescan reads it: a label browsers do not
    // know names no encoding, and the scan goes on.
    const WebEncoding *meta()
    {
        // needPragma stays unset until a charset is found. It becomes true when the charset came
        // from content, which then also needs an http-equiv of content-type, and false when it
        // came from a charset attribute.
        bool gotPragma = false;
        std::optional<bool> needPragma;
        bool charsetSeen = false;
        const WebEncoding *charset = nullptr;
        std::vector<std::string> seen;
        while (auto attr = attribute()) {
            // Only the first attribute of a given name counts; later repeats are ignored.
            if (std::find(seen.begin(), seen.end(), attr->name) != seen.end())
                continue;
            seen.push_back(attr->name);
            if (attr->name == "http-equiv") {
                gotPragma = gotPragma || attr->value == "content-type";
            } else if (attr->name == "content") {
                const WebEncoding *declared = encodingOfLabel(charsetOfContent(attr->value));
                // A content charset counts only if its label is known and no charset has been
                // chosen yet. An unknown label leaves the state unchanged.
                if (declared && !charsetSeen) {
                    charset = declared;
                    charsetSeen = true;
                    needPragma = true;
                }
            } else if (attr->name == "charset") {
                // A charset attribute overrides an earlier content charset even when its label is
                // unknown. In that case charset is null, and this META names nothing.
                charset = encodingOfLabel(attr->value);
                charsetSeen = true;
                needPragma = false;
            }
        }
        // For example, <meta content="text/html; charset=big5"> with no http-equiv has needPragma
        // true and gotPragma false, so it names nothing.
        if (!needPragma || (*needPragma && !gotPragma) || !charset)
            return nullptr;
        // A page that says UTF-16 in its own bytes cannot be UTF-16: browsers read it as UTF-8.
        if (charset->decoder == WebEncoding::Decoder::Utf16Le
            || charset->decoder == WebEncoding::Decoder::Utf16Be)
            return &webEncoding("UTF-8");
        // A META that declares x-user-defined is read as windows-1252 instead.
        if (charset->decoder == WebEncoding::Decoder::UserDefined)
            return &webEncoding("windows-1252");
        return charset;
    }

    // Returns nothing at '>' or at the end of the window, and also when a name or value is cut off
    // by the end; either way the caller's loop stops. An attribute with no '=' comes back with an
    // empty value.
    std::optional<Attribute> attribute()
    {
        // at yields '\0' past the end, so the checks made after skipping spaces need no separate
        // bound.
        const auto at = [&]() {
            return m_pos < m_text.size() ? m_text[m_pos] : '\0';
        };
        while (m_pos < m_text.size() && (isHtmlSpace(at()) || at() == '/'))
            ++m_pos;
        if (m_pos >= m_text.size() || at() == '>')
            return std::nullopt;
        Attribute attr;
        while (true) {
            if (m_pos >= m_text.size())
                return std::nullopt;
            const char c = at();
            // An '=' as the very first character becomes part of the name, so "=x" starts a name
            // beginning with "=".
            if (c == '=' && !attr.name.empty())
                break;
            if (isHtmlSpace(c)) {
                while (m_pos < m_text.size() && isHtmlSpace(at()))
                    ++m_pos;
                // Spaces are allowed between the name and '='. Anything else after them starts the
                // next attribute, so this attribute has no value and m_pos stays on that
                // character.
                if (at() != '=')
                    return attr;
                break;
            }
            if (c == '/' || c == '>')
                return attr;
            attr.name += asciiLower(c);
            ++m_pos;
        }
        ++m_pos; // the "="
        while (m_pos < m_text.size() && isHtmlSpace(at()))
            ++m_pos;
        if (m_pos >= m_text.size())
            return std::nullopt;
        if (at() == '"' || at() == '\'') {
            const char quote = at();
            ++m_pos;
            while (m_pos < m_text.size() && at() != quote)
                attr.value += asciiLower(m_text[m_pos++]);
            if (m_pos >= m_text.size())
                return std::nullopt;
            ++m_pos;
            return attr;
        }
        // An '=' followed directly by '>' gives an empty value and leaves the '>' for the caller.
        if (at() == '>')
            return attr;
        while (m_pos < m_text.size() && !isHtmlSpace(at()) && at() != '>')
            attr.value += asciiLower(m_text[m_pos++]);
        return attr;
    }

    // A view of the caller's bytes, so a Prescan must not outlive them.
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

std::optional<std::string> encodeWindows1252(std::string_view utf8)
{
    std::string out;
    // The output never exceeds the input, since each character of one or more bytes becomes one
    // byte.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = utf8SequenceLength(utf8);
        if (length == 0)
            return std::nullopt;
        const char32_t c = utf8CodePoint(utf8.substr(0, length));
        utf8.remove_prefix(length);
        // A private character maps back only if isWindows1252OpenByte accepts its offset from
        // KeptByteBase. The base itself, and the other characters in that range, fall through to
        // windows1252Byte.
        if (c > KeptByteBase && c <= KeptByteBase + 0xFF
            && isWindows1252OpenByte(static_cast<unsigned char>(c - KeptByteBase))) {
            out += static_cast<char>(c - KeptByteBase);
            continue;
        }
        const auto byte = windows1252Byte(c);
        if (!byte)
            return std::nullopt;
        out += *byte;
    }
    return out;
}

// A byte order mark overrides any META, and the mark's bytes are dropped before decoding. Only the
// last two paths set guessed.
PageText decodePage(std::string_view bytes)
{
    const auto decoded = [&](std::string_view name, std::size_t markLength) {
        return PageText {decodeBytes(webEncoding(name), bytes.substr(markLength)),
                         std::string(name)};
    };
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return decoded("UTF-8", 3);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return decoded("UTF-16BE", 2);
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return decoded("UTF-16LE", 2);
    // A declared encoding reads the whole page, not only the prescan window. A META naming UTF-16
    // has already been turned into UTF-8 in meta.
    if (const WebEncoding *declared = Prescan(bytes).run())
        return decoded(declared->name, 0);
    // Valid UTF-8 is taken as it stands, with no pass through a decoder.
    if (isUtf8(bytes))
        return {std::string(bytes), "UTF-8", true};
    // Passing true keeps the open bytes as private characters, so that encodeWindows1252 can give
    // them back.
    return {decodeWindows1252(bytes, true), "windows-1252", true};
}

} // namespace mosaica
