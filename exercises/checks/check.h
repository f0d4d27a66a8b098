// What every exercise's check shares: a way to capture the trace, and one
// way of saying what was expected, what the code did and where to look.
#pragma once

#ifndef EXERCISES_CHECK_ITSELF
#error "check.h is the check's own; your files need nothing from it (see exercises/README.md)"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// What the program writes to its standard output for as long as it lives,
// read where the program writes it, at the file descriptor, so that printf
// and std::cout count alike; a file rather than a pipe, which a long trace
// could fill. Where no such file can be made, it says so and ends the check.
class CapturedOutput {
public:
    CapturedOutput()
        : file(std::tmpfile())
    {
        if (file == nullptr) {
            std::cerr << "The check could not make a temporary file to read the program's "
                         "output into; is the temporary folder full, or not writable?"
                      << std::endl;
            std::_Exit(2);
        }
        flushAll();
        saved = ::dup(STDOUT_FILENO);
        ::dup2(::fileno(file), STDOUT_FILENO);
    }
    ~CapturedOutput()
    {
        flushAll();
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        std::fclose(file);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    CapturedOutput(CapturedOutput&&) = delete;
    CapturedOutput& operator=(CapturedOutput&&) = delete;

    // Every line written so far, without its newline.
    std::vector<std::string> lines() const
    {
        flushAll();
        // Read at an offset of its own: the file's position is the one the
        // program writes at, and must stay at the end.
        std::string text;
        std::array<char, 4096> chunk {};
        for (off_t offset = 0;;) {
            const ssize_t got = ::pread(::fileno(file), chunk.data(), chunk.size(), offset);
            if (got <= 0) {
                break;
            }
            text.append(chunk.data(), static_cast<std::size_t>(got));
            offset += got;
        }
        std::vector<std::string> result;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            result.push_back(line);
        }
        return result;
    }

private:
    // What std::cout and printf still hold goes out before the descriptor
    // changes, each to where it was written.
    static void flushAll()
    {
        std::cout.flush();
        std::fflush(stdout);
    }

    std::FILE* file;
    int saved = -1;
};

// The FNV-1a hash (64 bits) of the bytes, going on from hash: the same
// bytes give the same, and any change gives another.
inline std::uint64_t hashOf(const std::string& bytes, std::uint64_t hash = 14695981039346656037ULL)
{
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

// A number drawn from the text of the learner's files, in the exercise's
// folder: the same code draws the same, so that a verdict never changes
// between two runs of it, and any change of the code draws anew, so that
// what it draws cannot be written into the code by hand.
inline std::uint64_t seedFromFiles(const std::vector<std::string>& names)
{
    std::uint64_t hash = hashOf("");
    for (const std::string& name : names) {
        std::ifstream file(std::string(EXERCISE_DIR) + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        hash = hashOf(text.str(), hash);
    }
    return hash;
}

// The text of a learner's file, in the exercise's folder, with its
// comments taken out: what a check looks for in it is code.
inline std::string codeOf(const std::string& name)
{
    std::ifstream file(std::string(EXERCISE_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    std::string code;
    const std::string all = text.str();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all.compare(i, 2, "//") == 0) {
            i = all.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (all.compare(i, 2, "/*") == 0) {
            i = all.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            ++i;
            continue;
        }
        code += all[i];
    }
    return code;
}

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
