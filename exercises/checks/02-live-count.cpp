// Makes banners in nested blocks, and a number of them drawn from the text
// of the learner's code, and reads both counts as each one comes and goes,
// to the last moment, when every banner is gone.
#include "banner.h"
#include "check.h"

#include <cstdint>
#include <random>
#include <string>

namespace {

struct Counts {
    std::int32_t made;
    std::int32_t live;
};

std::string describe(const Counts& counts)
{
    return "getObjectCount() " + std::to_string(counts.made) + ", getLiveCount() "
        + std::to_string(counts.live);
}

// Notes the first moment at which the counts are not what they should be.
class Story {
public:
    void expect(const char* moment, const Counts& expected)
    {
        const Counts actual {Banner::getObjectCount(), Banner::getLiveCount()};
        if (!reason.empty() || (expected.made == actual.made && expected.live == actual.live)) {
            return;
        }
        const bool liveWrong = expected.live != actual.live;
        const bool madeWrong = expected.made != actual.made;
        reason = liveWrong && madeWrong ? "getObjectCount() and getLiveCount() are both wrong "
            : liveWrong                 ? "the live count is wrong "
                        : "getObjectCount() no longer counts every banner ever made, ";
        reason += moment;
        where = madeWrong
            ? "the constructors and the destructor in banner.cpp: which count goes down, and "
              "which must never?"
            : expected.live < actual.live
            ? "Banner::~Banner() in banner.cpp: what should a banner take away as it goes?"
            : "the constructors, the destructor and getLiveCount() in banner.cpp";
        wanted = describe(expected);
        got = describe(actual);
    }

    // more: how many banners were made in the loop, which the verdict names,
    // so that a run can be told from another.
    int verdict(std::int32_t more, std::uint64_t seed) const
    {
        if (reason.empty()) {
            return check::passed("both counts are right at every step, with " + std::to_string(more)
                + (more == 1 ? " more banner" : " more banners")
                + " made and gone in a loop, to the last banner's end (drawn with seed "
                + std::to_string(seed) + " from the text of your banner.h and banner.cpp).");
        }
        return check::notYet(reason, check::show(wanted), check::show(got), where);
    }

private:
    std::string reason;
    std::string where;
    std::string wanted;
    std::string got;
};

} // namespace

int main()
{
    const std::uint64_t seed = check::seedFromFiles({"banner.h", "banner.cpp"});
    std::mt19937_64 draw(seed);
    const std::int32_t more = std::uniform_int_distribution<std::int32_t>(1, 5)(draw);
    Story story;
    {
        const check::CapturedOutput quiet; // the banners' own lines would hide the message
        story.expect("before any banner is made", {0, 0});
        {
            const Banner first;
            story.expect("while one banner is alive", {1, 1});
            {
                const Banner second("Java");
                story.expect("while two banners are alive", {2, 2});
            }
            story.expect("after the inner banner \"Java\" is gone", {2, 1});
            const Banner third("Rust");
            story.expect("after a third banner is made", {3, 2});
            // Then a number of banners, drawn anew at each change of the
            // code, each made and gone in turn, so that no count can be
            // written in by hand.
            for (std::int32_t i = 0; i < more; ++i) {
                const Banner another;
                story.expect("while a banner made in a loop is alive", {4 + i, 3});
            }
            story.expect("after the banners made in a loop are gone", {3 + more, 2});
        }
        story.expect("after every banner is gone", {3 + more, 0});
    }
    return story.verdict(more, seed);
}
