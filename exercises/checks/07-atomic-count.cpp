// Makes banners on several threads at once and reads the count. Run under
// ThreadSanitizer: a data race on the count is undefined behaviour, and the
// count often comes out right even so.
#include "banner.h"
#include "check.h"

#include <atomic>
#include <cstdint>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int threadCount = 4;
constexpr int bannersPerThread = 2000;
constexpr int rounds = 10;

const char* const where = "objectCount in banner.h: which type makes ++ safe from several "
                          "threads at once?";

// Set from ThreadSanitizer's threads, read by main once they are joined.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<bool> raceReported = false;

} // namespace

// ThreadSanitizer calls this, where a program defines it, for each report
// it makes, so the check knows of a race even when no count was lost. It is
// a hook of the runtime of g++ 12 and clang++ 14, not of the documented
// interface: where a runtime lacks it, a race still fails the check, as
// ThreadSanitizer lets the program run to its end and then makes it exit
// with status 66.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __tsan_on_report(const void* /*report*/)
{
    raceReported = true;
}

namespace {

// Takes every character and keeps none. Shared by the threads, it changes
// nothing of its own, so writing to it from several at once is no race.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type ch) override
    {
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char_type* /*s*/, std::streamsize count) override
    {
        return count;
    }
};

// One round: threadCount threads, started together, each making
// bannersPerThread banners.
void makeBannersAtOnce()
{
    std::vector<std::thread> threads;
    threads.reserve(threadCount);
    // Every thread waits until all have started, so that they all make
    // banners at the same time rather than one after the other.
    std::atomic<int> waiting = threadCount;
    for (int t = 0; t < threadCount; ++t) {
        // Both constructors, so that a count guarded in only one of them,
        // or by a lock of each its own, is still seen to race.
        threads.emplace_back([&waiting] {
            --waiting;
            while (waiting > 0) {
                std::this_thread::yield();
            }
            for (int b = 0; b < bannersPerThread; b += 2) {
                const Banner plain;
                const Banner overloaded("Rust");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace

int main()
{
    std::int32_t made = 0;
    std::int32_t counted = 0;
    {
        // The banners' trace lines would hide the message.
        Discard discard;
        const check::RedirectedOutput quiet(discard);
        // Round after round, as on a busy machine the threads of one round
        // may not all run at once: a count that two steps change is lost in
        // one of them, however the rounds are scheduled.
        for (int round = 0; round < rounds && !raceReported && counted == made; ++round) {
            const std::int32_t before = Banner::getObjectCount();
            makeBannersAtOnce();
            made += threadCount * bannersPerThread;
            counted += Banner::getObjectCount() - before;
        }
    }
    const std::string growth = "the count grew by " + std::to_string(counted) + " for "
        + std::to_string(made) + " banners";
    if (raceReported) {
        return check::notYet("two threads changed objectCount at the same time: a data race",
            check::show("each ++objectCount to happen whole, one thread at a time"),
            check::show("ThreadSanitizer saw a data race (its report is above); " + growth), where);
    }
    if (counted == 0) {
        return check::notYet("banners made on other threads were not counted at all",
            check::show("the count to grow by " + std::to_string(made)), check::show(growth),
            "objectCount in banner.h: is it one count for every thread, or one for each?");
    }
    if (counted != made) {
        return check::notYet("banners made on several threads at once were not all counted: two "
                             "threads changed objectCount at the same time",
            check::show("the count to grow by " + std::to_string(made)), check::show(growth),
            "objectCount in banner.h and each change of it in banner.cpp: is it one count for "
            "every thread, changed in one indivisible step?");
    }
    return check::passed(std::to_string(made) + " banners made, " + std::to_string(threadCount)
        + " threads at a time in " + std::to_string(rounds) + " rounds, each one counted.");
}
