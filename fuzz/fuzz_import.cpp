// Two checks on each input, within the page reader's limits:
// - the bytes as a page -> import -> generator -> import again: nothing may crash or hang, a page
//   either imports or is refused with a reason, a refusal changes nothing, and once imported the
//   design's own page comes back byte for byte and its spec file reads back;
// - a page built from the bytes, a frameset of N frames whose values are the bytes in one of the
//   encodings browsers read (invalid sequences included), must import with N frames.
#include "export/htmlexport.h"
#include "import/frameimport.h"
#include "model/document.h"
#include "specfile/specfile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

mosaica::Document startedDocument()
{
    mosaica::Document doc;
    mosaica::startUp(doc, 9600, 6900, 15, 15);
    return doc;
}

std::string pageOf(mosaica::Document doc)
{
    mosaica::BuildHtmlDocument(doc);
    return doc.htmlText;
}

// Within the time libFuzzer gives an input (scripts/fuzz.sh), also on a busy machine.
mosaica::ReaderLimits fuzzLimits()
{
    mosaica::ReaderLimits limits;
    limits.cpuSeconds = 5;
    limits.wallSeconds = 20;
    return limits;
}

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

// A refusal for a fault of the page reader, not for the page: a crash (a sanitizer's report
// included), a failure exit or a damaged answer.
bool readerFault(const std::string &refusal)
{
    for (const char *fault : {"the HTML parser failed on it",
                              "the page reader ended with status",
                              "answer is damaged",
                              "could not be run"}) {
        if (refusal.find(fault) != std::string::npos)
            return true;
    }
    return false;
}

// frames: the frames the page shows, when the page was built so; -1 when unknown.
void checkImportOf(const std::string &bytes, int frames = -1)
{
    using namespace mosaica;
    Document doc = startedDocument();
    const Document before = doc;
    const ImportResult result = importFramesetPage(doc, bytes, fuzzLimits());
    if (readerFault(result.refusal))
        fail(result.refusal);
    if (frames >= 0 && (!result.imported || result.frames != frames))
        fail("a page of " + std::to_string(frames) + " frames in " + result.encoding
             + " imported with " + std::to_string(result.frames) + ": " + result.refusal);
    if (!result.imported) {
        if (result.refusal.empty() || !(doc == before))
            fail("a refusal without a reason, or one that changed the design");
        return;
    }
    if (doc.lastCell + 1 != result.frames || result.frames > MaxCells
        || !specFileProblem(doc).empty())
        fail("an imported design that is not whole");

    Document opened = startedDocument();
    ResetLayout(opened);
    if (readSpecText(opened, specFileText(doc)) != ReadOutcome::Read)
        fail("an imported design whose spec file does not read back");

    // Every page Mosaica writes, a design of one cell's included, comes back byte for byte.
    const std::string page = pageOf(doc);
    Document again = startedDocument();
    const ImportResult second = importFramesetPage(again, page, fuzzLimits());
    if (!second.imported || pageOf(again) != page)
        fail("the page of an imported design does not come back: " + second.refusal);
}

// How the built page is written: after a byte order mark, or declared by a META element.
struct PageEncoding
{
    std::string_view bom; ///< UTF-16 when it is one of those
    std::string_view label; ///< the META element's charset; empty: none
};

constexpr std::array<PageEncoding, 22> Encodings {{
    {"", ""},
    {"\xEF\xBB\xBF", ""},
    {"\xFF\xFE", ""},
    {"\xFE\xFF", ""},
    {"", "utf-8"},
    {"", "windows-1252"},
    {"", "shift_jis"},
    {"", "big5"},
    {"", "gb18030"},
    {"", "gbk"},
    {"", "euc-kr"},
    {"", "euc-jp"},
    {"", "iso-2022-jp"},
    {"", "koi8-r"},
    {"", "windows-1255"},
    {"", "windows-1258"},
    {"", "iso-8859-8-i"},
    {"", "windows-874"},
    {"", "x-user-defined"},
    {"", "ucs-2"},
    {"", "utf-32"}, // no label browsers know: passed over
    {"", "ebcdic-us"},
}};

// A page in pieces: markup, which every encoding here writes as ASCII, and values, the fuzzer's
// bytes as they are (as code units in UTF-16).
struct Piece
{
    bool value = false;
    std::string bytes;
};

// Bytes that could end a quoted value however a decoder reads them, or switch a decoder's mode.
bool endsValue(unsigned code)
{
    return code == 0 || code == '"' || code == 0x1B || code == 0x0E || code == 0x0F;
}

std::string encoded(const std::vector<Piece> &pieces, const PageEncoding &encoding)
{
    const bool utf16 = encoding.bom.size() == 2;
    const bool bigEndian = encoding.bom == "\xFE\xFF";
    std::string page(encoding.bom);
    const auto unit = [&](unsigned code) {
        const char high = static_cast<char>(code >> 8);
        const char low = static_cast<char>(code & 0xFF);
        page += bigEndian ? std::string {high, low} : std::string {low, high};
    };
    for (const Piece &piece : pieces) {
        if (!utf16) {
            for (const char c : piece.bytes)
                page += piece.value && endsValue(static_cast<unsigned char>(c)) ? 'x' : c;
            continue;
        }
        if (!piece.value) {
            for (const char c : piece.bytes)
                unit(static_cast<unsigned char>(c));
            continue;
        }
        for (std::size_t i = 0; i + 1 < piece.bytes.size(); i += 2) {
            const unsigned code = static_cast<unsigned char>(piece.bytes[i])
                | (static_cast<unsigned>(static_cast<unsigned char>(piece.bytes[i + 1])) << 8);
            unit(endsValue(code) ? 'x' : code);
        }
    }
    return page;
}

// The frameset page the input describes, and the frames a browser shows of it.
std::pair<std::string, int> builtPage(FuzzedDataProvider &in)
{
    const int frames = in.ConsumeIntegralInRange<int>(1, mosaica::MaxCells);
    const PageEncoding &encoding
        = Encodings[in.ConsumeIntegralInRange<std::size_t>(0, Encodings.size() - 1)];
    const bool rows = in.ConsumeBool();
    std::vector<Piece> pieces;
    const auto markup = [&](std::string text) {
        pieces.push_back({false, std::move(text)});
    };
    // A value, often ending in a sequence the encoding cannot read (a lone lead surrogate in
    // UTF-16, a lead byte alone elsewhere), which must cost that value a character and no more.
    const auto value = [&](std::size_t most) {
        std::string bytes = in.ConsumeRandomLengthString(most);
        if (in.ConsumeBool()) {
            const auto lead = in.ConsumeIntegralInRange<unsigned>(0x80, 0xFF);
            bytes += static_cast<char>(lead);
            if (encoding.bom.size() == 2)
                bytes += static_cast<char>(0xD8 + (lead & 3));
        }
        pieces.push_back({true, std::move(bytes)});
    };
    if (!encoding.label.empty())
        markup("<meta charset=" + std::string(encoding.label) + ">");
    markup("<title x=\"");
    value(4096);
    markup("\">T</title><frameset " + std::string(rows ? "rows" : "cols") + "=\"*");
    for (int i = 1; i < frames; ++i)
        markup(",*");
    markup("\">");
    for (int i = 0; i < frames; ++i) {
        markup("<frame src=\"");
        value(65536);
        markup("\" name=\"");
        value(65536);
        markup(in.ConsumeBool() ? "\" title=\"" : "\" marginwidth=\"");
        value(256);
        markup("\">");
    }
    markup("</frameset>");
    return {encoded(pieces, encoding), frames};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace mosaica;
    checkImportOf(std::string(reinterpret_cast<const char *>(data), size));

    FuzzedDataProvider in(data, size);
    const auto [page, frames] = builtPage(in);
    checkImportOf(page, frames);
    return 0;
}
