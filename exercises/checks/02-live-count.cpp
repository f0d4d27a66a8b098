// Makes banners in nested blocks, and a number of them drawn from the text
// of the learner's code, and reads both counts as each one comes and goes,
// to the last moment, when every banner is gone; then a banner with an empty
// text, and banners made where the memory held other values.
#include "banner.h"
#include "check.h"

#include <array>
#include <cstdint>
#include <new>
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
    // whereInstead: where to look, where this moment knows better than
    // which count is wrong.
    void expect(
        const std::string& moment, const Counts& expected, const char* whereInstead = nullptr)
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
        if (whereInstead != nullptr && !madeWrong) {
            where = whereInstead;
        }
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
        std::int32_t made = 3 + more;
        // A banner is alive whatever its text, none included.
        {
            const Banner untitled("");
            story.expect("while a banner with an empty text is alive", {++made, 1});
        }
        story.expect("after a banner with an empty text is gone", {made, 0},
            "Banner::~Banner() in banner.cpp: does a banner's text change what it takes away "
            "as it goes?");
        // Each kind of banner made where the memory held all 0 bytes, and
        // then all 1s: a member that a constructor leaves without a value
        // holds whatever was there, which a banner's end must not depend on,
        // and which elsewhere may happen to look right.
        for (const unsigned char fill : {std::uint8_t {0}, std::uint8_t {1}}) {
            for (const bool withText : {false, true}) {
                alignas(Banner) std::array<unsigned char, sizeof(Banner)> storage {};
                storage.fill(fill);
                Banner* const banner
                    = withText ? new (storage.data()) Banner("Go") : new (storage.data()) Banner;
                const std::string which = std::string(withText ? "a banner made with a text"
                                                               : "a banner made without one")
                    + " in memory whose every byte was " + (fill == 0 ? "0" : "1");
                story.expect("while " + which + " is alive", {++made, 1});
                banner->~Banner();
                story.expect("after " + which + " is gone", {made, 0},
                    "the members of Banner in banner.h, and its constructors in banner.cpp: "
                    "does the destructor read a member that a constructor leaves without a "
                    "value? It holds whatever the memory held.");
            }
        }
    }
    return story.verdict(more, seed);
}
