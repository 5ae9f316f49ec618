// The batch form, in groups of designs: each design's product goes into a temporary beside its
// file, closed at once, and a whole group's temporaries are then flushed together before each is
// renamed into place. Flushing one file after the other is where the time of writing many files
// would go; keeping the temporaries open, or the products in memory, would cost descriptors and
// memory by the number of designs.
#include "batch.h"

#include "files/safefile.h"
#include "pageplan.h"
#include "product.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace mosaica::cli {

namespace {

// Designs written, flushed and renamed as one: large enough that a batch takes few flushes of
// the folder, small enough that what a group holds stays small.
constexpr std::size_t GroupSize = 1024;

struct Job
{
    std::size_t index = 0; ///< of the design among the files given
    std::string target;
    std::string message; ///< non-empty: this design failed, with this text on standard error
    bool skipped = false; ///< the design was named before: its page is written once
    bool warned = false;
    std::unique_ptr<SafeFileWriter> writer;
};

Job jobOf(const PagePlan &plan, std::size_t i)
{
    PagePlan::Entry entry = plan.entry(i);
    Job job;
    job.index = i;
    job.target = std::move(entry.target);
    job.message = std::move(entry.refusal);
    job.skipped = entry.repeated;
    return job;
}

// Reads the design and writes its product into a closed temporary.
void make(Job &job, const ExportOptions &options)
{
    const Made made = makeFromDesign(std::string(options.files[job.index]), options, job.target);
    if (!made.problem.empty()) {
        job.message = made.problem;
        return;
    }
    job.warned = made.warned;
    job.writer = std::make_unique<SafeFileWriter>(job.target);
    std::string error = job.writer->write(made.bytes);
    if (error.empty())
        error = job.writer->closeUnflushed();
    if (!error.empty())
        job.message = writeFailure(job.target, error);
}

// Makes every job's product on the options' threads.
void makeAll(std::vector<Job> &jobs, const ExportOptions &options)
{
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            if (jobs[i].message.empty() && !jobs[i].skipped)
                make(jobs[i], options);
    };
    const std::size_t threads = std::min<std::size_t>(options.jobs, jobs.size());
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto &thread : pool)
        thread.join();
}

// Flushes and renames every written temporary into place.
void commitAll(std::vector<Job> &jobs)
{
    std::vector<SafeFileWriter *> writers;
    std::vector<Job *> written;
    for (Job &job : jobs) {
        if (job.writer && job.message.empty()) {
            writers.push_back(job.writer.get());
            written.push_back(&job);
        }
    }
    const std::vector<std::string> results = SafeFileWriter::commitTogether(writers);
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!results[i].empty())
            written[i]->message = writeFailure(written[i]->target, results[i]);
}

} // namespace

ExitCode exportBatch(const ExportOptions &options)
{
    if (!makeOutFolder(options.outDir))
        return ExitCode::Failure;

    const PagePlan plan(options);
    bool failed = false;
    bool warned = false;
    for (std::size_t start = 0; start < options.files.size(); start += GroupSize) {
        const std::size_t end = std::min(options.files.size(), start + GroupSize);
        std::vector<Job> jobs;
        jobs.reserve(end - start);
        for (std::size_t i = start; i < end; ++i)
            jobs.push_back(jobOf(plan, i));
        makeAll(jobs, options);
        commitAll(jobs);
        for (const Job &job : jobs) {
            failed = failed || !job.message.empty();
            warned = warned || job.warned;
            if (!job.message.empty())
                print(stderr, job.message + "\n");
        }
    }
    if (failed)
        return ExitCode::Failure;
    return warned ? ExitCode::Warned : ExitCode::Success;
}

} // namespace mosaica::cli
