// Runs story() and compares what it prints with prediction.txt, line by line.
// It names the first line that differs but does not show what the program
// printed there, so that a prediction cannot be filled in by copying one
// shown line per run; the whole trace is shown after a second wrong try.
#include "check.h"
#include "story.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The predicted lines, read as an editor writes them: without a UTF-8
// byte-order mark at the start (old editors write one), the comment lines,
// and what an editor may leave at the end of a line (a CR on Windows,
// blanks): no line of the trace ends in one, and a message could not show
// it. utf16, where given, is set when the file is UTF-16, which this reads
// as no prediction at all. fileLines, where given, gets each line's number
// in the file, as an editor counts them.
std::vector<std::string> readPrediction(const std::string& path, bool& found,
    std::vector<std::size_t>* fileLines = nullptr, bool* utf16 = nullptr)
{
    std::ifstream file(path, std::ios::binary);
    found = static_cast<bool>(file);
    std::vector<std::string> lines;
    std::size_t number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (number == 1) {
            const std::string bom = "\xEF\xBB\xBF";
            if (line.rfind(bom, 0) == 0) {
                line.erase(0, bom.size());
            } else if (utf16 != nullptr && line.size() >= 2
                && ((line[0] == '\xFF' && line[1] == '\xFE')
                    || (line[0] == '\xFE' && line[1] == '\xFF'))) {
                *utf16 = true;
                return {};
            }
        }
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.rfind('#', 0) != 0) {
            lines.push_back(line);
            if (fileLines != nullptr) {
                fileLines->push_back(number);
            }
        }
    }
    // Empty lines at the very end are only where the editor stopped.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// A character that is hard to tell from another on the screen: its bytes,
// its name, what it is easily taken for, and what that reads as.
struct LookAlike {
    const char* bytes;
    const char* name;
    const char* takenFor;
    const char* seenAs;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-c-arrays,modernize-avoid-c-arrays): a constant table
const LookAlike lookAlikes[] = {
    {"\xE2\x80\x99", "a curly apostrophe (U+2019), as a word processor writes it",
        "the straight one of the keyboard", "'"},
    {"\xE2\x80\x98", "a curly opening quote (U+2018)", "a straight apostrophe", "'"},
    {"\xE2\x80\x9C", "a curly opening double quote (U+201C)", "a straight double quote", "\""},
    {"\xE2\x80\x9D", "a curly closing double quote (U+201D)", "a straight double quote", "\""},
    {"\xC2\xA0", "a no-break space (U+00A0)", "a blank", " "},
    {"\xE2\x80\x8B", "a zero-width space (U+200B)", "nothing at all", ""},
    {"\t", "a tab", "blanks", " "},
};

// The line as it reads on the screen: each look-alike as what it is taken
// for, and no blanks at its start.
std::string asSeen(const std::string& line)
{
    std::string seen;
    for (std::size_t i = 0; i < line.size();) {
        bool replaced = false;
        for (const LookAlike& look : lookAlikes) {
            const std::string bytes = look.bytes;
            if (line.compare(i, bytes.size(), bytes) == 0) {
                seen += look.seenAs;
                i += bytes.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            seen += line[i];
            ++i;
        }
    }
    // Blanks at the start, at the end and two in a row look like none, or one.
    std::string squeezed;
    for (const char c : seen) {
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) {
            squeezed += c;
        }
    }
    if (!squeezed.empty() && squeezed.back() == ' ') {
        squeezed.pop_back();
    }
    return squeezed;
}

// Where a predicted line reads as the printed one but is not, byte for
// byte: which character of it differs, said in words, as the learner could
// not see it; empty where the lines differ in what can be seen.
std::string invisibleDifference(const std::string& predicted, const std::string& printed)
{
    if (predicted == printed || asSeen(predicted) != asSeen(printed)) {
        return "";
    }
    const std::size_t indent = predicted.find_first_not_of(" \t");
    if (indent != 0 && indent != std::string::npos) {
        return "it begins with " + std::to_string(indent) + (indent == 1 ? " blank" : " blanks")
            + " (an indent), and the program's line begins with its first word";
    }
    std::size_t at = 0;
    while (at < predicted.size() && predicted[at] == printed[at]) {
        ++at;
    }
    // The column as an editor counts it: characters, not the bytes of UTF-8.
    std::size_t column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        column += (static_cast<unsigned char>(predicted[i]) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    for (const LookAlike& look : lookAlikes) {
        if (predicted.compare(at, std::string(look.bytes).size(), look.bytes) == 0) {
            return "at column " + std::to_string(column) + " it has " + look.name
                + ", which looks like " + look.takenFor + " but is another character";
        }
    }
    if (at < predicted.size() && predicted[at] == ' ') {
        return "at column " + std::to_string(column)
            + " it has one blank more than the program's line";
    }
    return "at column " + std::to_string(column) + " it lacks a blank that the program's line has";
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The wrong tries so far, kept in a file between runs: how many there were
// and the last one, so that running again without a change is no new try.
class Tries {
public:
    explicit Tries(std::string where)
        : path(std::move(where))
    {
        std::ifstream file(path);
        file >> count;
        file.ignore(1);
        for (std::string line; std::getline(file, line);) {
            last += line + "\n";
        }
    }

    // Notes a wrong prediction and returns how many different ones there were.
    int wrong(const std::vector<std::string>& prediction)
    {
        if (joined(prediction) != last || count == 0) {
            ++count;
            std::ofstream(path) << count << "\n" << joined(prediction);
        }
        return count;
    }

    int before() const
    {
        return count;
    }

    void forget() const
    {
        std::remove(path.c_str());
    }

private:
    std::string path;
    int count = 0;
    std::string last;
};

std::string quoted(const std::string& line)
{
    return line.empty() ? "an empty line" : "\"" + line + "\"";
}

// Where to look, from the last line the learner got right: what story()
// does just after printing it is what the prediction misses.
std::string whereToLook(const std::vector<std::string>& predicted, std::size_t line)
{
    if (line == 0) {
        return "story.cpp: what happens first in story()? Your first line is already not "
               "what it prints.";
    }
    return "story.cpp: what runs just after the line that printed your line " + std::to_string(line)
        + ", " + quoted(predicted[line - 1])
        + "? Up to there you and the program agree; what comes next is what to work out.";
}

} // namespace

int main(int argc, char* argv[])
{
    // The tests of this check pass a prediction, and a file for the tries, of
    // their own; exercises/run passes neither.
    // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): main's own arguments
    const std::string path = argc > 1 ? argv[1] : EXERCISE_DIR "/prediction.txt";
    Tries tries(argc > 2 ? argv[2] : std::string(argv[0]) + ".tries");
    // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    bool found = false;
    bool utf16 = false;
    std::vector<std::size_t> fileLines;
    const std::vector<std::string> predicted = readPrediction(path, found, &fileLines, &utf16);

    std::vector<std::string> printed;
    {
        const check::CapturedOutput output;
        story();
        printed = output.lines();
    }

    // What is predicted is the story as given: a story.cpp or a banner
    // changed to print the prediction does not pass. The story is kept as
    // the hash of each line, so that the check's files do not hold the
    // answer.
    bool storyFound = false;
    const std::vector<std::string> story
        = readPrediction(EXERCISES_DIR "/checks/01-predict.story", storyFound);
    std::vector<std::string> printedHashes;
    for (const std::string& line : printed) {
        std::ostringstream hash;
        hash << std::hex << std::setw(16) << std::setfill('0') << check::hashOf(line);
        printedHashes.push_back(hash.str());
    }
    // For the project's own use, where story.cpp is changed on purpose:
    // writes the file of hashes anew.
    if (path == "--story") {
        check::verdictGiven = true;
        std::cout << "# The story that exercise 1's story() prints as given, as the 64-bit FNV-1a"
                  << std::endl
                  << "# hash of each line, in hexadecimal: the check holds a prediction to it"
                  << std::endl
                  << "# without its files holding the answer." << std::endl;
        for (const std::string& hash : printedHashes) {
            std::cout << hash << std::endl;
        }
        return 0;
    }
    if (!storyFound || printedHashes != story) {
        const std::size_t line = check::firstDifference(story, printedHashes);
        return check::notYet("story() no longer prints the story this exercise is about",
            check::show("the trace of story.cpp, banner.h and banner.cpp as they were given"),
            check::show("a different trace, from line " + std::to_string(line + 1) + " on"),
            "exercises/01-predict/: you change only prediction.txt. Put the other files back "
            "with git checkout -- story.cpp story.h banner.h banner.cpp, in that folder.");
    }

    if (!found) {
        return check::notYet("prediction.txt is missing",
            check::show("a file prediction.txt in the exercise's folder"),
            check::show("there is none at " + path), "exercises/01-predict/",
            "Expected:", "Found:");
    }
    if (utf16) {
        return check::notYet("prediction.txt is saved as UTF-16, which the check does not read",
            check::show("a text file in UTF-8 (or plain ASCII)"),
            check::show("a file that begins with the byte-order mark of UTF-16"),
            "your editor's \"Save as\" or \"Encoding\" menu: choose UTF-8, and save again",
            "Expected:", "Found:");
    }
    if (predicted.empty()) {
        return check::notYet("prediction.txt holds no prediction yet",
            check::show("the " + std::to_string(printed.size()) + " lines that story() prints"),
            check::show("no line yet, only the comment at its top"),
            "story.cpp, then write your lines into prediction.txt",
            "Expected:", "prediction.txt holds:");
    }
    if (predicted == printed) {
        const bool seen = tries.before() >= 2;
        tries.forget();
        return check::passed("you predicted all " + std::to_string(printed.size())
            + " lines of the trace" + (seen ? ", after seeing it." : "."));
    }

    const std::size_t line = check::firstDifference(predicted, printed);
    const std::string number = std::to_string(line + 1);
    if (line == 1) {
        std::cout << "Line 1 of your prediction is right." << std::endl;
    } else if (line > 1) {
        std::cout << "Lines 1 to " << line << " of your prediction are right." << std::endl;
    }
    const std::string reason = line >= printed.size() ? "your prediction goes on after line "
            + std::to_string(line) + ", where story() stops printing"
        : line >= predicted.size()
        ? "your prediction ends at line " + std::to_string(line) + ", but story() prints more"
        : "your line " + number + " (line " + std::to_string(fileLines[line])
            + " of prediction.txt) differs from what story() printed";
    // A line that reads as the program's but differs in a byte the learner
    // cannot see is named with that byte: the words are already right.
    const std::string unseen = line < predicted.size() && line < printed.size()
        ? invisibleDifference(predicted[line], printed[line])
        : "";
    if (!unseen.empty()) {
        check::verdictGiven = true;
        std::cout << "Not yet: " << reason << std::endl
                  << std::endl
                  << "Your line " << number << " reads as the program's line, but is not the "
                  << "same, character for character." << std::endl
                  << "Where to look: line " << fileLines[line] << " of prediction.txt: " << unseen
                  << "." << std::endl;
        return 1;
    }
    // An empty line where story() prints none at all is a slip of layout,
    // not a wrong idea of the objects: said so, and not counted as a try.
    if (line < predicted.size() && predicted[line].empty()
        && std::find(printed.begin(), printed.end(), "") == printed.end()) {
        check::verdictGiven = true;
        std::cout << "Not yet: your line " << number << " (line " << fileLines[line]
                  << " of prediction.txt) is an empty line, but story() prints none" << std::endl
                  << std::endl
                  << "Every line that story() prints has words on it: each is printed by a "
                  << "constructor, a destructor or story() itself." << std::endl
                  << "Where to look: line " << fileLines[line]
                  << " of prediction.txt: an empty line there counts as a line of the trace."
                  << std::endl;
        return 1;
    }
    // Grading turns the showing of the trace off: it is the answer.
    const bool reveal = std::getenv("EXERCISES_NO_REVEAL") == nullptr;
    const std::string later = reveal
        ? " After a second try that is still not right, the whole trace is shown; "
          "'exercises/run show 1' steps through it whenever you like."
        : "";
    const int count = tries.wrong(predicted);
    if (count < 2 || !reveal) {
        check::verdictGiven = true;
        std::cout << "Not yet: " << reason << std::endl << std::endl;
        if (line >= printed.size()) {
            std::cout << "story() prints nothing after its line " << line
                      << ": read story.cpp again to see where it ends, and take out the lines "
                      << "of yours after that." << later << std::endl;
        } else {
            std::cout << "What story() printed there is not shown, so that you work it out: "
                      << "read story.cpp, "
                      << (line >= predicted.size() ? "add your line " : "mend your line ") << number
                      << " and save." << later << std::endl;
        }
        std::cout << "Where to look: " << whereToLook(predicted, line) << std::endl;
        return 1;
    }
    return check::notYet(reason, check::showMarked(printed, line),
        check::showMarked(predicted, line), whereToLook(predicted, line),
        "Your second wrong try, so here is what story() printed (\">\" marks line " + number + "):",
        "You predicted:");
}
