// The batch form: every design's page goes into a temporary first, and the temporaries are then
// flushed to the disk all at once before each is renamed into place; flushing one file after
// the other is where the time of writing many files would go.
#include "batch.h"

#include "files/safefile.h"
#include "product.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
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

// Reads the design and writes its product into the job's temporary.
void run(Job &job, const ExportOptions &options)
{
    const Made made = makeFromDesign(job.design, options);
    if (!made.problem.empty()) {
        job.message = made.problem;
        return;
    }
    job.warned = made.warned;
    job.writer = std::make_unique<SafeFileWriter>(job.target);
    if (const std::string error = job.writer->write(made.bytes); !error.empty())
        job.message = writeFailure(job.target, error);
}

} // namespace

ExitCode exportBatch(const ExportOptions &options)
{
    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (error || !fs::is_directory(options.outDir)) {
        complain(options.outDir + ": " + (error ? error.message() : std::string("not a folder")));
        return ExitCode::Failure;
    }

    std::vector<Job> jobs(options.files.size());
    std::map<std::string, std::string> designOfTarget;
    std::vector<FileIdentity> designs;
    for (const auto &file : options.files)
        if (const auto id = fileIdentity(file))
            designs.push_back(*id);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job &job = jobs[i];
        job.design = options.files[i];
        job.target = (fs::path(options.outDir) / fs::path(job.design).stem()).string()
            + std::string(extensionOf(options.product));
        const auto [earlier, isNew] = designOfTarget.emplace(job.target, job.design);
        const auto target = fileIdentity(job.target);
        if (!isNew)
            job.message = withProgramName(job.design + ": " + job.target + " is the page of "
                                          + earlier->second + " already");
        else if (target && std::find(designs.begin(), designs.end(), *target) != designs.end())
            job.message = withProgramName(job.target + ": is a spec file given, not replaced");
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
            written[i]->message = writeFailure(written[i]->target, results[i]);

    bool failed = false;
    bool warned = false;
    for (const Job &job : jobs) {
        failed = failed || !job.message.empty();
        warned = warned || job.warned;
        if (!job.message.empty())
            print(stderr, job.message + "\n");
    }
    if (failed)
        return ExitCode::Failure;
    return warned ? ExitCode::Warned : ExitCode::Success;
}

} // namespace mosaica::cli
