// Makes banners on several threads at once, in step, and reads the count
// while they do and after. Run under
// ThreadSanitizer: a data race on the count is undefined behaviour, and the
// count often comes out right even so.
#include "banner.h"
#include "check.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <streambuf>
#include <string>
#include <sys/time.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

constexpr int threadCount = 4;
constexpr int bannersPerThread = 1000;
constexpr int rounds = 3;
// A bound on the rounds together, which take a fraction of a second: on a
// machine so busy that they would take longer, fewer steps are made, not
// a verdict that the check took too long.
constexpr auto roundsFor = std::chrono::seconds(10);

const char* const where = "objectCount in banner.h, and each place in banner.cpp that changes "
                          "or reads it, getObjectCount() too: which type makes ++ and a read "
                          "safe from several threads at once?";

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

// Holds every thread of a round until all have come, then lets them go at
// once: the threads of a round move in step, a pair of banners at a time.
// Nothing orders the count's changes and reads within a step, so that
// ThreadSanitizer sees them race on any schedule, one processor or many;
// and where two processors are there, two threads change the count at the
// very same time, step after step, so that a count lost between two
// indivisible steps (a load, then a store) shows too.
class Barrier {
public:
    explicit Barrier(int count)
        : parties(count)
    {
    }

    // Waiting threads sleep rather than spin, so that on a busy machine the
    // others of the round get the processor, and all are woken together.
    // Returns whether to take another step: the last to come decides, for
    // all alike, once the deadline has passed.
    bool arriveAndWait(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock<std::mutex> lock(guard);
        const int round = generation;
        if (++arrived == parties) {
            arrived = 0;
            ++generation;
            goOn = std::chrono::steady_clock::now() < deadline;
            allCame.notify_all();
            return goOn;
        }
        allCame.wait(lock, [&] { return generation != round; });
        return goOn;
    }

private:
    const int parties;
    std::mutex guard;
    std::condition_variable allCame;
    int arrived = 0;
    int generation = 0;
    bool goOn = true;
};

// Keeps the calling thread, the index-th of a round, on a processor of its
// own, where the machine has several: woken together, the threads of a
// step then run at once, rather than one after the other on the processor
// of the thread that woke them, as a busy scheduler would have it.
void spreadOver(int index)
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return;
    }
    int nth = index % CPU_COUNT(&allowed);
    for (std::size_t cpu = 0; cpu < static_cast<std::size_t>(CPU_SETSIZE); ++cpu) {
        if (CPU_ISSET(cpu, &allowed) && nth-- == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            return;
        }
    }
#else
    static_cast<void>(index);
#endif
}

// One round: threadCount threads, each making bannersPerThread banners,
// one at a time in step with the others, with both constructors, so that a
// count guarded in only one of them, or by a lock of each its own, is still
// seen to race; and one more thread that reads getObjectCount() at each
// step, while the others make banners, as a reader that takes no lock races
// with them. Returns the banners made: fewer once the deadline has passed.
std::int32_t makeBannersAtOnce(std::chrono::steady_clock::time_point deadline)
{
    Barrier step(threadCount + 1);
    std::vector<std::thread> threads;
    threads.reserve(threadCount + 1);
    // Every thread takes the same steps, as the barrier decides for all.
    int pairs = 0;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&step, &pairs, deadline, t] {
            spreadOver(t);
            for (int pair = 0; pair < bannersPerThread / 2 && step.arriveAndWait(deadline);
                 ++pair) {
                const Banner plain;
                const Banner overloaded("Rust");
                if (t == 0) {
                    ++pairs;
                }
            }
        });
    }
    threads.emplace_back([&step, deadline] {
        for (int pair = 0; pair < bannersPerThread / 2 && step.arriveAndWait(deadline); ++pair) {
            static_cast<void>(Banner::getObjectCount());
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }
    return threadCount * 2 * pairs;
}

// A count changed in two steps (a load, then a store) loses a banner made
// on another thread between them. Threads that run at once do that only by
// chance, and on one processor hardly ever; so a timer interrupts a thread
// that makes banners, wherever it is, and while its handler waits another
// thread makes one. An indivisible change cannot be cut in two; a count
// guarded by a lock makes the other thread wait, and its banner is counted
// once the lock is given back.
namespace interrupted {

// About one interrupt in twenty falls between a load and its store: 500
// of them leave such a count right about once in 10^11 runs.
constexpr int wanted = 500;
// How long a handler waits for the other thread's banner, which a lock the
// interrupted thread holds keeps waiting longer.
constexpr long waitNanoseconds = 5000000;
// A bound on the whole, where the timer's signal never comes.
constexpr int seconds = 10;

// Written and read by the handler and the threads alike, so atomics (lock
// free, as a signal handler needs).
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<bool> asked = false;
std::atomic<int> answered = 0;
int wake[2] = {-1, -1};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

extern "C" void onTimer(int /*signal*/)
{
    const int saved = errno;
    if (!asked.exchange(true)) {
        const char one = 1;
        static_cast<void>(::write(wake[1], &one, 1));
    }
    timespec start {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (timespec now = start; asked;) {
        const timespec pause {0, 20000};
        ::nanosleep(&pause, nullptr);
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec)
            > waitNanoseconds) {
            break;
        }
    }
    if (!asked) {
        ++answered;
    }
    errno = saved;
}

bool setTimer(long microseconds)
{
    const itimerval every {{0, microseconds}, {0, microseconds}};
    return ::setitimer(ITIMER_REAL, &every, nullptr) == 0;
}

// Returns the banners made: none where no pipe can be made.
std::int32_t makeBannersInterrupted()
{
    if (::pipe(wake) != 0) {
        return 0;
    }
    // Only the thread that makes banners takes the timer's signal.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    struct sigaction action { };
    action.sa_handler = onTimer;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    std::int32_t made = 0;
    std::thread helper([&made] {
        for (char c = 0; ::read(wake[0], &c, 1) == 1 && c == 1;) {
            const Banner between;
            ++made;
            asked = false;
        }
    });
    std::int32_t madeHere = 0;
    std::thread interruptedThread([&madeHere, &alarm] {
        pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (bool ticking = setTimer(50);
             ticking && answered < wanted && std::chrono::steady_clock::now() < end;) {
            const Banner plain;
            const Banner overloaded("Rust");
            madeHere += 2;
        }
        setTimer(0);
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    });
    interruptedThread.join();
    const char stop = 0;
    static_cast<void>(::write(wake[1], &stop, 1));
    helper.join();
    ::close(wake[0]);
    ::close(wake[1]);
    return made + madeHere;
}

} // namespace interrupted

// Whether the code holds word with no letter or digit right before or
// after it (__asm__ and asm volatile alike, but not a name like "plasma").
bool holdsWord(const std::string& code, const std::string& word)
{
    const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        if ((at == 0 || !isAlnum(code[at - 1]))
            && (after == code.size() || !isAlnum(code[after]))) {
            return true;
        }
    }
    return false;
}

// What in the learner's code tells ThreadSanitizer not to look, or makes
// the code differ where it looks, or is code it cannot see (inline
// assembly, which it does not instrument): the race is still there,
// unseen. The first such word found, or an empty string.
std::string hiddenFromSanitizer()
{
    for (const char* name : {"banner.h", "banner.cpp"}) {
        const std::string code = check::codeOf(name);
        for (const char* word : {"no_sanitize", "disable_sanitizer_instrumentation",
                 "__SANITIZE_THREAD__", "thread_sanitizer", "__tsan", "Annotate"}) {
            if (code.find(word) != std::string::npos) {
                return std::string(word) + " in " + name;
            }
        }
        if (holdsWord(code, "asm")) {
            return std::string("asm in ") + name;
        }
    }
    return "";
}

} // namespace

int main()
{
    if (const std::string hidden = hiddenFromSanitizer(); !hidden.empty()) {
        return check::notYet("your code tells ThreadSanitizer not to look at it (" + hidden
                + "): a race it does not see is still a race",
            check::show("a count that is right with ThreadSanitizer looking at all of it"),
            check::show("code that ThreadSanitizer is told to pass over, or that changes when "
                        "it looks"),
            "banner.h and banner.cpp: take out what tells ThreadSanitizer to pass over the "
            "code, and make objectCount safe from several threads at once");
    }
    std::int32_t made = 0;
    std::int32_t counted = 0;
    int roundsRun = 0;
    std::int32_t madeInRounds = 0;
    {
        // The banners' trace lines would hide the message.
        Discard discard;
        const check::RedirectedOutput quiet(discard);
        // Round after round: a race ThreadSanitizer sees shows in the first,
        // as the threads of a step are never ordered, whatever the
        // schedule. A count lost between two steps of an atomic shows in
        // the interrupted banners after them, on one processor as on many.
        const auto deadline = std::chrono::steady_clock::now() + roundsFor;
        for (; roundsRun < rounds && !raceReported && counted == made
             && std::chrono::steady_clock::now() < deadline;
             ++roundsRun) {
            const std::int32_t before = Banner::getObjectCount();
            made += makeBannersAtOnce(deadline);
            counted += Banner::getObjectCount() - before;
        }
        madeInRounds = made;
        if (!raceReported && counted == made) {
            const std::int32_t before = Banner::getObjectCount();
            made += interrupted::makeBannersInterrupted();
            counted += Banner::getObjectCount() - before;
        }
    }
    const std::string growth = "the count grew by " + std::to_string(counted) + " for "
        + std::to_string(made) + " banners";
    if (raceReported) {
        return check::notYet("two threads used objectCount at the same time, one of them "
                             "changing it: a data race",
            check::show("each change and each read of objectCount to happen whole, one thread "
                        "at a time"),
            check::show("ThreadSanitizer saw a data race (its report is above); " + growth), where);
    }
    if (counted == 0) {
        return check::notYet("banners made on other threads were not counted at all",
            check::show("the count to grow by " + std::to_string(made)), check::show(growth),
            "objectCount in banner.h: is it one count for every thread, or one for each?");
    }
    if (counted != made) {
        return check::notYet("banners made on several threads were not all counted: a change "
                             "of objectCount that one thread made was lost to another's",
            check::show("the count to grow by " + std::to_string(made)), check::show(growth),
            "objectCount in banner.h and each change of it in banner.cpp: is it one count for "
            "every thread, changed in one indivisible step?");
    }
    return check::passed(std::to_string(made)
        + " banners made, each one counted: " + std::to_string(madeInRounds) + " by "
        + std::to_string(threadCount) + " threads at a time in " + std::to_string(roundsRun)
        + " rounds, then " + std::to_string(made - madeInRounds) + " by two threads, "
        + std::to_string(interrupted::answered)
        + " of them while the other was stopped in the middle of making one.");
}
