// mosaica-pagereader: parses the UTF-8 page on its standard input and writes what an import
// needs of it to its standard output, within the limits its arguments set (see pagereader.h), so
// that the designer and mosaica-import never run the HTML parser on a page from elsewhere
// themselves.
#include "import/missingframeset.h"
#include "import/pagereader.h"
#include "layout/framepage.h"

#include <cstdlib>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// A sanitizer reserves terabytes of address space for itself, so there the parser's own count of
// its memory is the only limit, and faults reach the parent as they would without it.
#if defined(__SANITIZE_ADDRESS__)
#define MOSAICA_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOSAICA_SANITIZED
#endif
#endif
#ifdef MOSAICA_SANITIZED
extern "C" const char *__asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_abort=0:detect_leaks=0";
}
#endif

namespace {

void limit(int resource, rlim_t soft, rlim_t hard)
{
    struct rlimit now
    {
    };
    if (::getrlimit(resource, &now) != 0)
        std::_Exit(EXIT_FAILURE);
    const rlimit wanted {std::min(soft, now.rlim_max), std::min(hard, now.rlim_max)};
    if (::setrlimit(resource, &wanted) != 0)
        std::_Exit(EXIT_FAILURE);
}

bool writeAll(const std::string &bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace mosaica;
    const auto limits = readerLimitsOf(std::vector<std::string>(argv + 1, argv + argc));
    if (!limits)
        return EXIT_FAILURE;
    limit(RLIMIT_CORE, 0, 0);
    // Past the first limit the system sends SIGXCPU, which ends the reader; one second later it
    // kills it, should that signal be caught.
    const auto cpu = static_cast<rlim_t>(limits->cpuSeconds);
    limit(RLIMIT_CPU, cpu, cpu + 1);
#ifndef MOSAICA_SANITIZED
    limit(RLIMIT_AS, limits->memoryBytes, limits->memoryBytes);
#endif
    limit(RLIMIT_STACK, limits->stackBytes, limits->stackBytes);
    try {
        std::string text;
        std::vector<char> chunk(65536);
        for (ssize_t n; (n = ::read(STDIN_FILENO, chunk.data(), chunk.size())) != 0;) {
            if (n < 0)
                std::_Exit(EXIT_FAILURE);
            text.append(chunk.data(), static_cast<std::size_t>(n));
        }
        const std::string answer = framesetPageBytes(
            parseFramesetPageInReader(text, limits->memoryBytes, findMissingFrameset));
        // Nothing is freed: the process ends here.
        std::_Exit(writeAll(answer) ? EXIT_SUCCESS : EXIT_FAILURE);
    } catch (const std::bad_alloc &) {
        std::_Exit(ReaderOutOfMemory);
    }
}
