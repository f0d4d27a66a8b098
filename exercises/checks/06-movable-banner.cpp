// Keeps banners in a std::vector, which moves them as it grows, and checks
// that the trace and the count tell of every banner.
#include "banner.h"
#include "check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

std::ptrdiff_t countIf(const std::vector<std::string>& trace, bool (*match)(const std::string&))
{
    return std::count_if(trace.begin(), trace.end(), match);
}

bool isConstruction(const std::string& line)
{
    const std::string tail = " Constructor";
    return line.rfind("Banner's ", 0) == 0 && line.size() >= tail.size()
        && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

bool isMove(const std::string& line)
{
    return line == "Banner's Move Constructor";
}

bool isDestruction(const std::string& line)
{
    return line == "Banner's Destructor";
}

// Moves banners as a learner's code would: a std::vector that grows,
// copy-initialisation from std::move, and a function that returns a named
// banner by value. Notes the trace, each banner's text, what the banners
// moved from hold afterwards, the count before the last of them go, and how
// many moves the code surely made (a return may make its banner in place). A
// template, so that where Banner cannot be moved so the code is never
// compiled, and the check can say so in plain words rather than through the
// vector's errors. Returns false then.
template <typename Movable>
bool moveAsCodeDoes(std::vector<std::string>& trace, std::vector<std::string>& languages,
    std::vector<std::string>& movedFrom, std::int32_t& countWhileAlive, std::ptrdiff_t& surelyMoved)
{
    if constexpr (!std::is_convertible_v<Movable&&, Movable>) {
        return false;
    } else {
        const check::CapturedOutput output;
        {
            std::vector<Movable> banners;
            // A vector that grows moves every banner it held: how often it
            // grows is the library's choice, so it is read from the vector.
            const auto grow = [&banners, &surelyMoved](auto&&... text) {
                const std::size_t capacity = banners.capacity();
                banners.emplace_back(text...);
                if (banners.capacity() != capacity) {
                    surelyMoved += static_cast<std::ptrdiff_t>(banners.size()) - 1;
                }
            };
            grow();
            grow("Java"); // the vector grows, and moves the first banner
            grow("Rust"); // ... and again, moving both
            Movable given("Go");
            Movable taken = std::move(given);
            ++surelyMoved;
            // NOLINTNEXTLINE(bugprone-use-after-move,hicpp-invalid-access-moved): what it holds now
            // is what is checked
            movedFrom.push_back(given.getLanguage());
            const Movable returned = []() {
                Movable named("Zig");
                return named; // moved, or made in place: either is right
            }();
            for (const Movable& banner : banners) {
                languages.push_back(banner.getLanguage());
            }
            languages.push_back(taken.getLanguage());
            languages.push_back(returned.getLanguage());
            countWhileAlive = Movable::getObjectCount();
        }
        trace = output.lines();
        return true;
    }
}

// The banners above made by a constructor other than the move: three in the
// vector, "Go" and "Zig".
constexpr std::ptrdiff_t madeWithoutMove = 5;

// Moves a banner whose text is too long for a string to keep inside itself,
// so that a move, which takes the other's memory, and a copy, which makes
// its own, can be told apart: true if the new banner has the very memory
// the old one had. leftBehind gets what the old one holds afterwards.
template <typename Movable> bool takesText(std::string& leftBehind)
{
    if constexpr (!std::is_move_constructible_v<Movable>) {
        return false;
    } else {
        const check::CapturedOutput quiet;
        Movable from(std::string("C++, in a text long enough to be kept on the heap"));
        const char* const memory = from.getLanguage().data();
        const Movable to(std::move(from));
        // NOLINTNEXTLINE(bugprone-use-after-move,hicpp-invalid-access-moved): what it holds now is
        // what is checked
        leftBehind = from.getLanguage();
        return to.getLanguage().data() == memory;
    }
}

} // namespace

int main()
{
    const std::int32_t countBefore = Banner::getObjectCount();
    std::vector<std::string> trace;
    std::vector<std::string> languages;
    std::vector<std::string> movedFrom;
    std::int32_t countWhileAlive = 0;
    std::ptrdiff_t surelyMoved = 0;
    if (!std::is_move_constructible_v<Banner>) {
        return check::notYet("Banner cannot be moved, so a std::vector<Banner> cannot grow",
            check::show("a Banner that can be moved"),
            check::show("none: the copy is deleted, and the move is deleted or not declared"),
            "banner.h: declare the move constructor, then define it in banner.cpp");
    }
    if (!moveAsCodeDoes<Banner>(trace, languages, movedFrom, countWhileAlive, surelyMoved)) {
        return check::notYet("the move constructor is explicit, so Banner b = std::move(a); "
                             "and a function that returns a named banner do not compile",
            check::show("a move that happens wherever a Banner is made from a Banner&&"),
            check::show("a move only where it is written out as Banner(std::move(a))"),
            "the declaration of the move constructor in banner.h: a move is not a conversion "
            "to be asked for by name");
    }
    const std::ptrdiff_t made = countIf(trace, isConstruction);
    const std::ptrdiff_t moves = countIf(trace, isMove);
    const std::ptrdiff_t destroyed = countIf(trace, isDestruction);
    const std::int32_t counted = Banner::getObjectCount() - countBefore;
    // Where the move constructor is: at first defaulted in banner.h, later
    // written out in banner.cpp.
    const std::string mover = "the move constructor, Banner(Banner&&), in banner.h or banner.cpp";

    const std::vector<std::string> texts {"C++", "Java", "Rust", "Go", "Zig"};
    if (languages != texts) {
        return check::notYet("the banners moved to lost their text", check::show(texts),
            check::show(languages),
            "the move constructor: the new banner takes the text of the one it is moved from");
    }
    if (std::is_copy_constructible_v<Banner> || std::is_copy_assignable_v<Banner>) {
        return check::notYet("Banner can be copied",
            check::show("a Banner that can be neither copied nor copy-assigned, as it was given"),
            check::show("a copy constructor or copy assignment that can be called"),
            "banner.h: a copy of a banner would be one nobody announced nor counted; only "
            "the move is asked for");
    }
    std::string leftBehind;
    if (!takesText<Banner>(leftBehind)) {
        return check::notYet("the move constructor copies the text instead of moving it",
            check::show("the new banner takes over the other's long text, memory and all"),
            check::show("it made a copy of the string, which may throw, and costs an allocation"),
            "the move constructor: other.language is an lvalue, even in a move constructor, "
            "and a const string, as getLanguage() returns, is copied even through std::move; "
            "what makes the member itself an rvalue?");
    }
    movedFrom.push_back(leftBehind);
    if (movedFrom[0] == "Go" || leftBehind.rfind("C++, in a text", 0) == 0) {
        return check::notYet("the banner moved from still holds its text: it was copied, not "
                             "taken over",
            check::show("the banner moved from holds its text no more: the new one took it over"),
            check::show("after the move, the banner moved from still holds \""
                + (movedFrom[0] == "Go" ? movedFrom[0] : leftBehind) + "\""),
            mover + ": what does it leave in the banner it moves from?");
    }
    if (made < destroyed) {
        return check::notYet("the trace shows " + std::to_string(made) + " banners made but "
                + std::to_string(destroyed) + " destroyed: some were made without a word",
            check::show("as many constructor lines as destructor lines"), check::show(trace),
            mover
                + ": a defaulted one moves the text and does nothing else; does yours "
                  "print one line?");
    }
    if (made > destroyed) {
        return check::notYet("the trace shows " + std::to_string(made) + " banners made but "
                + std::to_string(destroyed)
                + " destroyed: some were announced twice, or went without a word",
            check::show("as many constructor lines as destructor lines"), check::show(trace),
            mover
                + ", and ~Banner() in banner.cpp: each prints one line for every banner, "
                  "a moved-from one too, as it is still a banner");
    }
    if (moves != made - madeWithoutMove) {
        return check::notYet("the moves are not announced as \"Banner's Move Constructor\"",
            check::show(
                std::to_string(made - madeWithoutMove) + " lines \"Banner's Move Constructor\""),
            check::show(std::to_string(moves) + " such lines, in this trace:") + check::show(trace),
            mover + ": which line does it print?");
    }
    // A trace in balance can still hide the moves: a destructor silent for
    // the banners moved from evens out a move that says nothing.
    if (moves < surelyMoved) {
        return check::notYet("the code moved banners at least " + std::to_string(surelyMoved)
                + " times, but the trace announces " + std::to_string(moves) + " moves",
            check::show("a line \"Banner's Move Constructor\" for every banner made by a move"),
            check::show(trace),
            mover
                + ": a defaulted one moves the text and does nothing else; a banner made by a "
                  "move is announced, and counted, as every banner is");
    }
    if (counted < countWhileAlive - countBefore) {
        return check::notYet("getObjectCount() went down as banners were destroyed: it grew by "
                + std::to_string(counted) + " for the " + std::to_string(made) + " banners made",
            check::show("the count never to go down: it counts every banner ever made, moved "
                        "from or not"),
            check::show("it had grown by " + std::to_string(countWhileAlive - countBefore)
                + " before the last banners went, and by " + std::to_string(counted) + " after"),
            "~Banner() in banner.cpp: what does it do to objectCount?");
    }
    if (counted != made) {
        return check::notYet("getObjectCount() grew by " + std::to_string(counted)
                + ", but the trace announced " + std::to_string(made) + " banners",
            check::show("the count to grow by one for each banner made, moves included"),
            check::show("grew by " + std::to_string(counted)),
            mover + ": does it add one to objectCount, as the other constructors do?");
    }
    if (!std::is_nothrow_move_constructible_v<Banner>) {
        return check::notYet("the move constructor is not noexcept",
            check::show("a move constructor that says it cannot throw"),
            check::show("it may throw"),
            "the declaration of the move constructor in banner.h: what tells a std::vector a "
            "move cannot throw? (C++ Core Guidelines C.66)");
    }
    return check::passed("every banner a vector, a move and a return made was announced, "
                         "counted and destroyed, and each banner moved from gave up its text.");
}
