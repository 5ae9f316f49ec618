#include "pagetext.h"

#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <optional>
#include <vector>

namespace mosaica {

namespace {

constexpr std::size_t PrescanLength = 1024;
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - std::min(at, text.size()) < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[at + i]) != prefix[i])
            return false;
    }
    return true;
}

// UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string cleanUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            out += Replacement;
            bytes.remove_prefix(1);
        } else {
            out += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return out;
}

// The HTML parser turns the C1 controls into U+FFFD; a page whose bytes are to come back has
// the five open bytes as these private characters instead, U+E081 for 0x81 and so on.
constexpr char32_t KeptByteBase = 0xE000;

std::string decodeWindows1252(std::string_view bytes, bool keepOpenBytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (keepOpenBytes && isWindows1252OpenByte(b))
            appendUtf8(out, KeptByteBase + b);
        else
            appendUtf8(out, windows1252CodePoint(b));
    }
    return out;
}

bool openFailed(iconv_t cd)
{
    // iconv_open reports failure with the pointer value -1.
    return cd == reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
}

// Decodes with iconv; a sequence the converter cannot read becomes U+FFFD and one byte is skipped.
std::optional<std::string> decodeWithIconv(std::string_view bytes, const char *from)
{
    iconv_t cd = iconv_open("UTF-8", from);
    if (openFailed(cd))
        return std::nullopt;
    std::string out;
    std::string input(bytes);
    char *in = input.data();
    std::size_t inLeft = input.size();
    std::array<char, 4096> buffer {};
    while (inLeft > 0) {
        char *outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        if (result != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        out += Replacement;
        if (errno == EINVAL)
            break; // cut off in the middle of a character at the end
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return cleanUtf8(out);
}

struct Encoding
{
    std::string name; ///< as the report names it
    std::string converter; ///< iconv's name; empty for the built-in windows-1252
};

// What a charset label stands for, following the web's table of labels for the common ones.
std::optional<Encoding> encodingOfLabel(std::string label)
{
    label = asciiLowerCase(trimHtmlSpaces(label));
    if (label.empty())
        return std::nullopt;

    struct Alias
    {
        std::string_view label;
        std::string_view name;
        std::string_view converter;
    };
    static constexpr std::array<Alias, 38> Aliases {{
        {"utf-8", "UTF-8", "UTF-8"},
        {"utf8", "UTF-8", "UTF-8"},
        {"unicode-1-1-utf-8", "UTF-8", "UTF-8"},
        // A page that says UTF-16 in its own bytes cannot be UTF-16: browsers read it as UTF-8.
        {"utf-16", "UTF-8", "UTF-8"},
        {"utf-16le", "UTF-8", "UTF-8"},
        {"utf-16be", "UTF-8", "UTF-8"},
        {"windows-1252", "windows-1252", ""},
        {"cp1252", "windows-1252", ""},
        {"x-cp1252", "windows-1252", ""},
        {"iso-8859-1", "windows-1252", ""},
        {"iso8859-1", "windows-1252", ""},
        {"iso_8859-1", "windows-1252", ""},
        {"latin1", "windows-1252", ""},
        {"l1", "windows-1252", ""},
        {"us-ascii", "windows-1252", ""},
        {"ascii", "windows-1252", ""},
        {"x-user-defined", "windows-1252", ""},
        {"gb2312", "GBK", "GBK"},
        {"gbk", "GBK", "GBK"},
        {"x-gbk", "GBK", "GBK"},
        {"chinese", "GBK", "GBK"},
        {"csgb2312", "GBK", "GBK"},
        {"gb_2312-80", "GBK", "GBK"},
        {"gb18030", "gb18030", "GB18030"},
        {"big5", "Big5", "BIG5-HKSCS"},
        {"big5-hkscs", "Big5", "BIG5-HKSCS"},
        {"x-x-big5", "Big5", "BIG5-HKSCS"},
        {"cn-big5", "Big5", "BIG5-HKSCS"},
        {"shift_jis", "Shift_JIS", "CP932"},
        {"shift-jis", "Shift_JIS", "CP932"},
        {"sjis", "Shift_JIS", "CP932"},
        {"x-sjis", "Shift_JIS", "CP932"},
        {"ms_kanji", "Shift_JIS", "CP932"},
        {"windows-31j", "Shift_JIS", "CP932"},
        {"euc-kr", "EUC-KR", "CP949"},
        {"ks_c_5601-1987", "EUC-KR", "CP949"},
        {"euc-jp", "EUC-JP", "EUC-JP"},
        {"iso-2022-jp", "ISO-2022-JP", "ISO-2022-JP"},
    }};
    for (const Alias &alias : Aliases) {
        if (alias.label == label)
            return Encoding {std::string(alias.name), std::string(alias.converter)};
    }
    // Any other label iconv knows (iso-8859-2, koi8-r, windows-1251, ...).
    if (label.find('/') != std::string::npos || label.size() > 40)
        return std::nullopt;
    iconv_t cd = iconv_open("UTF-8", label.c_str());
    if (openFailed(cd))
        return std::nullopt;
    iconv_close(cd);
    return Encoding {label, label};
}

// The charset of a META element's content attribute ("text/html; charset=big5").
std::string charsetOfContent(std::string_view content)
{
    std::size_t at = 0;
    while (true) {
        std::size_t found = std::string::npos;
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
    ++at;
    while (at < content.size() && isHtmlSpace(content[at]))
        ++at;
    if (at >= content.size())
        return {};
    if (content[at] == '"' || content[at] == '\'') {
        const auto end = content.find(content[at], at + 1);
        if (end == std::string::npos)
            return {};
        return std::string(content.substr(at + 1, end - at - 1));
    }
    auto end = at;
    while (end < content.size() && !isHtmlSpace(content[end]) && content[end] != ';')
        ++end;
    return std::string(content.substr(at, end - at));
}

// The byte-stream prescan of the HTML standard over the first 1024 bytes.
class Prescan
{
public:
    explicit Prescan(std::string_view bytes)
        : m_text(bytes.substr(0, PrescanLength))
    {
    }

    std::optional<Encoding> run()
    {
        while (m_pos < m_text.size()) {
            if (startsWithNoCase(m_text, m_pos, "<!--")) {
                const auto end = m_text.find("-->", m_pos + 2);
                if (end == std::string::npos)
                    return std::nullopt;
                m_pos = end + 3;
                continue;
            }
            if (startsWithNoCase(m_text, m_pos, "<meta") && m_pos + 5 < m_text.size()
                && (isHtmlSpace(m_text[m_pos + 5]) || m_text[m_pos + 5] == '/')) {
                m_pos += 5;
                if (auto encoding = meta())
                    return encoding;
                continue;
            }
            if (m_text[m_pos] == '<' && m_pos + 1 < m_text.size()
                && (isAsciiLetter(m_text[m_pos + 1])
                    || (m_text[m_pos + 1] == '/' && m_pos + 2 < m_text.size()
                        && isAsciiLetter(m_text[m_pos + 2])))) {
                while (m_pos < m_text.size() && !isHtmlSpace(m_text[m_pos]) && m_text[m_pos] != '>')
                    ++m_pos;
                while (attribute()) { }
                continue;
            }
            if (startsWithNoCase(m_text, m_pos, "<!") || startsWithNoCase(m_text, m_pos, "</")
                || startsWithNoCase(m_text, m_pos, "<?")) {
                const auto end = m_text.find('>', m_pos);
                if (end == std::string::npos)
                    return std::nullopt;
                m_pos = end + 1;
                continue;
            }
            ++m_pos;
        }
        return std::nullopt;
    }

private:
    struct Attribute
    {
        std::string name;
        std::string value;
    };

    std::optional<Encoding> meta()
    {
        bool gotPragma = false;
        std::optional<bool> needPragma;
        std::string charset;
        std::vector<std::string> seen;
        while (auto attr = attribute()) {
            if (std::find(seen.begin(), seen.end(), attr->name) != seen.end())
                continue;
            seen.push_back(attr->name);
            if (attr->name == "http-equiv") {
                gotPragma = gotPragma || attr->value == "content-type";
            } else if (attr->name == "content" && charset.empty()) {
                charset = charsetOfContent(attr->value);
                if (!charset.empty())
                    needPragma = true;
            } else if (attr->name == "charset") {
                charset = attr->value;
                needPragma = false;
            }
        }
        if (!needPragma || (*needPragma && !gotPragma))
            return std::nullopt;
        return encodingOfLabel(charset);
    }

    std::optional<Attribute> attribute()
    {
        const auto at = [&]() { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; };
        while (m_pos < m_text.size() && (isHtmlSpace(at()) || at() == '/'))
            ++m_pos;
        if (m_pos >= m_text.size() || at() == '>')
            return std::nullopt;
        Attribute attr;
        while (true) {
            if (m_pos >= m_text.size())
                return std::nullopt;
            const char c = at();
            if (c == '=' && !attr.name.empty())
                break;
            if (isHtmlSpace(c)) {
                while (m_pos < m_text.size() && isHtmlSpace(at()))
                    ++m_pos;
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
        if (at() == '>')
            return attr;
        while (m_pos < m_text.size() && !isHtmlSpace(at()) && at() != '>')
            attr.value += asciiLower(m_text[m_pos++]);
        return attr;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

std::optional<std::string> encodeWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = utf8SequenceLength(utf8);
        if (length == 0)
            return std::nullopt;
        const char32_t c = utf8CodePoint(utf8.substr(0, length));
        utf8.remove_prefix(length);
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

PageText decodePage(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return {cleanUtf8(bytes.substr(3)), "UTF-8"};
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return {decodeWithIconv(bytes.substr(2), "UTF-16BE").value_or(""), "UTF-16BE"};
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return {decodeWithIconv(bytes.substr(2), "UTF-16LE").value_or(""), "UTF-16LE"};

    if (const auto declared = Prescan(bytes).run()) {
        if (declared->converter.empty())
            return {decodeWindows1252(bytes, false), declared->name};
        if (declared->converter == "UTF-8")
            return {cleanUtf8(bytes), declared->name};
        if (auto text = decodeWithIconv(bytes, declared->converter.c_str()))
            return {std::move(*text), declared->name};
    }
    if (isUtf8(bytes))
        return {std::string(bytes), "UTF-8", true};
    return {decodeWindows1252(bytes, true), "windows-1252", true};
}

} // namespace mosaica
