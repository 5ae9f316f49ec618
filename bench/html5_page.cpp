// Writes the HTML5 page of the largest design the editor makes (51 frames) for the resize
// benchmark in Chromium: html5_page PATH.
#include "designs.h"
#include "layout/html5page.h"

#include <cstdio>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: html5_page PATH\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << mosaica::buildHtml5Page(mosaica::bench::fullDesign(), {"Benchmark", "en"});
    return out.flush() ? 0 : 1;
}
