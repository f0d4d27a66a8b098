// What every exercise's check shares: a way to capture the trace, and one
// way of saying what was expected, what the code did and where to look.
#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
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

// The lines, indented, one to a line, with "(empty line)" where a line is
// empty, so that an empty line can be seen.
inline std::string show(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return "    (nothing)\n";
    }
    std::string result;
    for (const std::string& line : lines) {
        result += "    " + (line.empty() ? std::string("(empty line)") : line) + "\n";
    }
    return result;
}

// One line, indented as show() indents.
inline std::string show(const std::string& line)
{
    return show(std::vector<std::string> {line});
}

// Says what is not right yet and returns the exit status of a check that
// fails. The reason comes first and reads the same every time, so that a
// learner, and the project's own tests, can recognise it.
inline int notYet(const std::string& reason, const std::string& expected, const std::string& actual,
    const std::string& where,
    const std::string& expectedLabel = "Expected:", const std::string& actualLabel = "Your code:")
{
    std::cout << "Not yet: " << reason << std::endl
              << std::endl
              << expectedLabel << std::endl
              << expected << actualLabel << std::endl
              << actual << "Where to look: " << where << std::endl;
    return 0;
}

// Says what now works and returns the exit status of a check that passes.
inline int passed(const std::string& what)
{
    std::cout << "Passed: " << what << std::endl;
    return 0;
}

} // namespace check
