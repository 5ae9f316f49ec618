/*
 * Moves a FramesetPage between processes and runs the page reader as a child program.
 * framesetPageBytes writes a magic line, then numbers as decimal digits ending in a space, flags
 * as 0 or 1, and texts as a length followed by the raw bytes. framesetPageFromBytes reads the same
 * fields in the same order and rejects the whole answer on any bad number or trailing bytes.
 * readFramesetPage passes the limits as three decimal arguments, which readerLimitsOf parses back
 * with the same Reader, and turns each way the child can end into a refusal message or the decoded
 * page.
 */
#include "pagereader.h"

#include "files/childprocess.h"
#include "text/text.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace mosaica {

namespace {

constexpr std::string_view Magic = "MOSAICA-PAGE 1\n";

class Writer
{
public:
    // The trailing space is the terminator Reader::number requires: 42 is written as "42 ".
    void number(long long value) { m_bytes += std::to_string(value) + ' '; }
    void flag(bool value) { number(value ? 1 : 0); }
    // "abc" becomes "3 abc"; nothing follows the bytes, so the next field's digits come right
    // after.
    void text(std::string_view value)
    {
        number(static_cast<long long>(value.size()));
        m_bytes += value;
    }
    // The field order must match Reader::node exactly.
    void node(const PageNode &element)
    {
        flag(element.frameset);
        flag(element.scrollingBeforeTwoBlanks);
        number(static_cast<long long>(element.attributes.size()));
        for (const auto &attribute : element.attributes) {
            text(attribute.name);
            text(attribute.value);
            flag(attribute.writtenInAscii);
        }
        number(static_cast<long long>(element.children.size()));
        for (const auto &child : element.children)
            node(child);
    }

    std::string m_bytes {Magic};
};

class Reader
{
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    { }

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }

    // Reads digits up to a space and consumes the space. It fails on a non-digit, on more than 18
    // digits (so the value fits a long long), on no digits, on a missing space and on a value
    // above most; "007 " gives 7.
    long long number(long long most)
    {
        long long value = 0;
        std::size_t digits = 0;
        for (; m_at < m_bytes.size() && m_bytes[m_at] != ' '; ++m_at, ++digits) {
            const char c = m_bytes[m_at];
            if (c < '0' || c > '9' || digits >= 18)
                return failed();
            value = value * 10 + (c - '0');
        }
        if (digits == 0 || m_at == m_bytes.size() || value > most)
            return failed();
        ++m_at;
        return value;
    }
    // A value above 1 fails the read; 0 gives false.
    bool flag() { return number(1) == 1; }
    std::string text()
    {
        // The size is bounded by the bytes left, so substr never runs past the end; after a
        // failure the size is 0 and the text is empty.
        const auto size = static_cast<std::size_t>(number(static_cast<long long>(left())));
        std::string value(m_bytes.substr(m_at, size));
        m_at += size;
        return value;
    }
    // Every element of a list takes at least two bytes, so no count can ask for more than that.
    long long count() { return number(static_cast<long long>(left() / 2)); }
    PageNode node(int depth)
    {
        PageNode element;
        // Bounds the recursion depth whatever the bytes claim.
        if (depth > MaxFramesetNesting + 1) {
            failed();
            return element;
        }
        element.frameset = flag();
        element.scrollingBeforeTwoBlanks = flag();
        // Both loops stop as soon as a read has failed.
        for (long long i = count(); m_ok && i > 0; --i) {
            PageAttribute attribute;
            attribute.name = text();
            attribute.value = text();
            attribute.writtenInAscii = flag();
            element.attributes.push_back(std::move(attribute));
        }
        // The layout fields are derived from the attributes, so the bytes do not carry them.
        readLayoutAttributes(element);
        for (long long i = count(); m_ok && i > 0; --i)
            element.children.push_back(node(depth + 1));
        return element;
    }

private:
    std::size_t left() const { return m_bytes.size() - m_at; }
    // Jumping to the end makes every later read fail too, so callers need only check ok once at
    // the end.
    long long failed()
    {
        m_ok = false;
        m_at = m_bytes.size();
        return 0;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

std::string programFolder()
{
    char path[PATH_MAX];
    // readlink does not terminate the path, so the size returned bounds it; an unreadable or
    // possibly truncated path gives ".".
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path);
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof path)
        return ".";
    const std::string_view program(path, static_cast<std::size_t>(size));
    return std::string(program.substr(0, program.rfind('/')));
}

constexpr std::string_view TooComplex = "The page is too complex to read safely: ";

std::string secondsText(int seconds)
{
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

PageReading refusal(std::string why)
{
    return {std::nullopt, std::move(why)};
}

} // namespace

// The field order must match framesetPageFromBytes exactly.
std::string framesetPageBytes(const FramesetPage &page)
{
    Writer out;
    out.flag(page.frameset.has_value());
    if (page.frameset)
        out.node(*page.frameset);
    out.flag(page.noframes);
    out.text(page.title);
    out.number(static_cast<long long>(page.headElements.size()));
    for (const auto &name : page.headElements)
        out.text(name);
    out.flag(page.mosaicaEnvelope);
    out.number(page.blankLinesBeforeFrameset);
    out.flag(page.tooDeep);
    out.flag(page.tooManyElements);
    out.number(static_cast<long long>(page.missing));
    out.text(page.missingCause);
    return std::move(out.m_bytes);
}

std::optional<FramesetPage> framesetPageFromBytes(std::string_view bytes)
{
    if (bytes.substr(0, Magic.size()) != Magic)
        return std::nullopt;
    Reader in(bytes.substr(Magic.size()));
    FramesetPage page;
    if (in.flag())
        page.frameset = in.node(0);
    page.noframes = in.flag();
    page.title = in.text();
    for (long long i = in.count(); in.ok() && i > 0; --i)
        page.headElements.push_back(in.text());
    page.mosaicaEnvelope = in.flag();
    page.blankLinesBeforeFrameset = static_cast<int>(in.number(INT_MAX));
    page.tooDeep = in.flag();
    page.tooManyElements = in.flag();
    // Values above WrittenByScript are refused before the cast.
    page.missing = static_cast<MissingFrameset>(
        in.number(static_cast<long long>(MissingFrameset::WrittenByScript)));
    page.missingCause = in.text();
    // Leftover bytes reject the answer as well as a failed read.
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return page;
}

std::string pageReaderPath()
{
    const std::string folder = programFolder();
    std::string beside = folder + "/" + std::string(PageReaderName);
    // A reader beside the program is used when it can be run; otherwise the one under
    // MOSAICA_READER_FOLDER.
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return folder + "/" MOSAICA_READER_FOLDER "/" + std::string(PageReaderName);
}

std::vector<std::string> readerArguments(const ReaderLimits &limits)
{
    return {std::to_string(limits.cpuSeconds),
            std::to_string(limits.memoryBytes),
            std::to_string(limits.stackBytes)};
}

std::optional<ReaderLimits> readerLimitsOf(const std::vector<std::string> &arguments)
{
    if (arguments.size() != 3)
        return std::nullopt;
    // Each argument gains the space Reader::number needs, so {"5", "1048576", "65536"} parses; an
    // empty or signed argument fails.
    std::string all;
    for (const auto &argument : arguments)
        all += argument + ' ';
    Reader in(all);
    ReaderLimits limits;
    limits.cpuSeconds = static_cast<int>(in.number(INT_MAX));
    limits.memoryBytes = static_cast<std::size_t>(in.number(LLONG_MAX));
    limits.stackBytes = static_cast<std::size_t>(in.number(LLONG_MAX));
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return limits;
}

PageReading readFramesetPage(std::string_view utf8, const ReaderLimits &limits)
{
    const std::string reader = pageReaderPath();
    // The answer repeats the page's attributes and title with a few bytes of framing each.
    const std::size_t maxAnswer = 4 * utf8.size() + 65536;
    const ProgramRun run = runProgram(
        reader, readerArguments(limits), utf8, maxAnswer, std::chrono::seconds(limits.wallSeconds));
    switch (run.end) {
    case ProgramRun::End::NotStarted:
        return refusal("Pages cannot be read: the page reader " + reader + " could not be run ("
                       + run.error + ").");
    case ProgramRun::End::TimedOut:
        return refusal(std::string(TooComplex) + "reading it took more than "
                       + secondsText(limits.wallSeconds) + ".");
    case ProgramRun::End::TooMuchOutput:
        return refusal(std::string(TooComplex) + "the page reader's answer is larger than "
                       + std::to_string(maxAnswer) + " bytes.");
    case ProgramRun::End::Signalled:
        // SIGXCPU means the processor-time limit was hit; any other signal is reported as a parser
        // failure.
        if (run.status == SIGXCPU)
            return refusal(std::string(TooComplex) + "reading it takes more than "
                           + secondsText(limits.cpuSeconds) + " of processor time.");
        return refusal(std::string(TooComplex) + "the HTML parser failed on it ("
                       + ::strsignal(run.status) + ") within its " + byteSizeText(limits.stackBytes)
                       + " of stack.");
    case ProgramRun::End::Exited:
        break;
    }
    // Checked before the general nonzero status, so running out of memory gets its own message.
    if (run.status == ReaderOutOfMemory)
        return refusal(std::string(TooComplex) + "reading it takes more than "
                       + byteSizeText(limits.memoryBytes) + " of memory.");
    if (run.status != 0)
        return refusal("The page could not be read: the page reader ended with status "
                       + std::to_string(run.status) + ".");
    auto page = framesetPageFromBytes(run.output);
    if (!page)
        return refusal("The page could not be read: the page reader's answer is damaged.");
    return {std::move(page), {}};
}

} // namespace mosaica
