// The batch form: every design's page goes into a temporary first, and the temporaries are then
// flushed to the disk all at once before each is renamed into place; flushing one file after
// the other is where the time of writing many files would go.
#include "files/safefile.h"
#include "product.h"
#include "specfile/speccommands.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace mosaica::cli {

namespace {

namespace fs = std::filesystem;

struct Job
{
    std::string design;
    std::string target;
    std::string message; ///< non-empty: this design failed, with this text on standard error
    bool warned = false;
    std::unique_ptr<SafeFileWriter> writer;
};

std::string extensionOf(Product product)
{
    switch (product) {
    case Product::Layout:
        return ".json";
    case Product::Check:
        return ".txt";
    case Product::Page:
        break;
    }
    return ".htm";
}

// The file's device and inode, to know two names of one file; nothing when it is not there.
std::optional<std::pair<dev_t, ino_t>> identity(const std::string &path)
{
    struct ::stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return std::pair(info.st_dev, info.st_ino);
}

// Reads the design and writes its product into the job's temporary.
void run(Job &job, const Options &options)
{
    Document doc;
    if (!readDesign(doc, job.design)) {
        job.message = invalidFileMessage(job.design);
        return;
    }
    const Made made = makeProduct(doc, options);
    job.warned = made.warned;
    job.writer = std::make_unique<SafeFileWriter>(job.target);
    if (const std::string error = job.writer->write(made.bytes); !error.empty())
        job.message = "mosaica-export: " + job.target + ": " + error;
}

} // namespace

int exportBatch(const Options &options)
{
    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (error || !fs::is_directory(options.outDir)) {
        print(stderr,
              "mosaica-export: " + options.outDir + ": "
                  + (error ? error.message() : std::string("not a folder")) + "\n");
        return Failure;
    }

    std::vector<Job> jobs(options.files.size());
    std::map<std::string, std::string> designOfTarget;
    std::vector<std::pair<dev_t, ino_t>> designs;
    for (const auto &file : options.files)
        if (const auto id = identity(file))
            designs.push_back(*id);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job &job = jobs[i];
        job.design = options.files[i];
        job.target = (fs::path(options.outDir) / fs::path(job.design).stem()).string()
            + extensionOf(options.product);
        const auto [earlier, isNew] = designOfTarget.emplace(job.target, job.design);
        const auto target = identity(job.target);
        if (!isNew)
            job.message = "mosaica-export: " + job.design + ": " + job.target + " is the page of "
                + earlier->second + " already";
        else if (target && std::find(designs.begin(), designs.end(), *target) != designs.end())
            job.message = "mosaica-export: " + job.target + ": is a spec file given, not replaced";
    }

    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            if (jobs[i].message.empty())
                run(jobs[i], options);
    };
    const int threads = std::min<int>(options.jobs, static_cast<int>(jobs.size()));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto &thread : pool)
        thread.join();

    std::vector<SafeFileWriter *> writers;
    std::vector<Job *> written;
    for (Job &job : jobs) {
        if (job.message.empty()) {
            writers.push_back(job.writer.get());
            written.push_back(&job);
        }
    }
    const std::vector<std::string> results = SafeFileWriter::commitTogether(writers);
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!results[i].empty())
            written[i]->message = "mosaica-export: " + written[i]->target + ": " + results[i];

    bool failed = false;
    bool warned = false;
    for (const Job &job : jobs) {
        failed = failed || !job.message.empty();
        warned = warned || job.warned;
        if (!job.message.empty())
            print(stderr, job.message + "\n");
    }
    if (failed)
        return Failure;
    return warned ? Warned : 0;
}

} // namespace mosaica::cli
