// The yardstick for one export: a process that only reads a file and writes its bytes to
// standard output.
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::FILE *in = std::fopen(argv[1], "rb");
    if (!in)
        return 1;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        std::fwrite(buffer, 1, n, stdout);
    std::fclose(in);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
