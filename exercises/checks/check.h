// What every exercise's check shares: a way to capture the trace, and one
// way of saying what was expected, what the code did and where to look.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace check {

// Sends what is written to std::cout to another stream buffer for as long
// as it lives, and then back to where it went before.
class RedirectedOutput {
public:
    explicit RedirectedOutput(std::streambuf& target)
        : saved(std::cout.rdbuf(&target))
    {
    }
    ~RedirectedOutput()
    {
        std::cout.rdbuf(saved);
    }
    RedirectedOutput(const RedirectedOutput&) = delete;
    RedirectedOutput& operator=(const RedirectedOutput&) = delete;
    RedirectedOutput(RedirectedOutput&&) = delete;
    RedirectedOutput& operator=(RedirectedOutput&&) = delete;

private:
    std::streambuf* saved;
};

// Sends what is written to std::cout to a string for as long as it lives.
class CapturedOutput {
public:
    // Every line written so far, without its newline.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream text(buffer.str());
        for (std::string line; std::getline(text, line);) {
            result.push_back(line);
        }
        return result;
    }

private:
    std::ostringstream buffer;
    RedirectedOutput redirected {*buffer.rdbuf()}; // after buffer, which it uses
};

// A line as a message shows it: "(empty line)" where it is empty, so that
// an empty line can be seen.
inline std::string visible(const std::string& line)
{
    return line.empty() ? "(empty line)" : line;
}

// The lines, indented, one to a line, with "(empty line)" where a line is
// empty, so that an empty line can be seen.
inline std::string show(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return "    (nothing)\n";
    }
    std::string result;
    for (const std::string& line : lines) {
        result += "    " + visible(line) + "\n";
    }
    return result;
}

// The lines, as show() shows them, with the line at index marked "> ",
// so that in a long record the first line that differs can be seen.
inline std::string showMarked(const std::vector<std::string>& lines, std::size_t index)
{
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        result += (i == index ? "  > " : "    ") + visible(lines[i]) + "\n";
    }
    if (index >= lines.size()) {
        result += "  > (no more lines)\n";
    }
    return result;
}

// Where two lists of lines first differ: the index of the first line that
// is not the same in both, or the size of the shorter where one is the
// other's beginning.
inline std::size_t firstDifference(
    const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return i;
}

// One line, indented as show() indents.
inline std::string show(const std::string& line)
{
    return show(std::vector<std::string> {line});
}

// Whether the check has given its verdict: a program that ends before it
// (std::exit called from the learner's code) has not passed.
inline bool verdictGiven = false; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

inline void onEarlyExit()
{
    if (!verdictGiven) {
        // To std::cerr: std::cout may be sent elsewhere by the check just now.
        std::cerr << "Not yet: the program ended before the check could give its verdict"
                  << std::endl
                  << "Where to look: a call of std::exit() (or exit()) in your code, which "
                     "ends the whole program, check and all"
                  << std::endl;
        std::_Exit(1);
    }
}

// Set up before main, so that every check has it.
inline const bool earlyExitWatched = std::atexit(onEarlyExit) == 0;

// Says what is not right yet and returns the exit status of a check that
// fails. The reason comes first and reads the same every time, so that a
// learner, and the project's own tests, can recognise it.
inline int notYet(const std::string& reason, const std::string& expected, const std::string& actual,
    const std::string& where,
    const std::string& expectedLabel = "Expected:", const std::string& actualLabel = "Your code:")
{
    verdictGiven = true;
    std::cout << "Not yet: " << reason << std::endl
              << std::endl
              << expectedLabel << std::endl
              << expected << actualLabel << std::endl
              << actual << "Where to look: " << where << std::endl;
    return 1;
}

// The token exercises/run hands the check on descriptor 3, new at each run,
// taken before main and the descriptor closed. The check's own file comes
// first in the link, so that (with GCC's and Clang's linkers alike) this is
// made before any static object of the learner's files, whose code finds
// nothing left to read. Read only where the runner says it gave one: a
// descriptor 3 open for something else could make the read wait.
inline std::string takeToken()
{
    std::string token;
    if (std::getenv("EXERCISES_VERDICT_FILE") != nullptr) {
        for (char c = 0; ::read(3, &c, 1) == 1 && c != '\n';) {
            token += c;
        }
        ::close(3);
    }
    return token;
}

inline const std::string verdictToken = takeToken();

// Says what now works and returns the exit status of a check that passes.
// Where exercises/run asks for it, the verdict goes to its file too, after
// the runner's token: only that file tells the runner the check passed, not
// what the program prints, which the learner's code can print as well.
inline int passed(const std::string& what)
{
    verdictGiven = true;
    std::cout << "Passed: " << what << std::endl;
    const char* const file = std::getenv("EXERCISES_VERDICT_FILE");
    if (file != nullptr && !verdictToken.empty()) {
        std::ofstream verdict(file);
        verdict << verdictToken << '\n' << "Passed: " << what << std::endl;
        if (!verdict) {
            std::cerr << "The check could not write its verdict to " << file << std::endl;
            return 1;
        }
    }
    return 0;
}

} // namespace check
