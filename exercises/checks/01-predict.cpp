// Runs story() and compares what it prints with prediction.txt, line by line.
// It names the first line that differs but does not show what the program
// printed there, so that a prediction cannot be filled in by copying one
// shown line per run; the whole trace is shown after a second wrong try.
#include "check.h"
#include "story.h"

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The predicted lines, without the comment lines and without what an editor
// may leave at the end of a line (a CR on Windows, blanks): no line of the
// trace ends in one, and a message could not show it.
// fileLines, where given, gets each line's number in the file, as an
// editor counts them.
std::vector<std::string> readPrediction(
    const std::string& path, bool& found, std::vector<std::size_t>* fileLines = nullptr)
{
    std::ifstream file(path);
    found = static_cast<bool>(file);
    std::vector<std::string> lines;
    std::size_t number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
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
    std::vector<std::size_t> fileLines;
    const std::vector<std::string> predicted = readPrediction(path, found, &fileLines);

    std::vector<std::string> printed;
    {
        const check::CapturedOutput output;
        story();
        printed = output.lines();
    }

    // What is predicted is the story as given: a story.cpp or a banner
    // changed to print the prediction does not pass.
    bool storyFound = false;
    const std::vector<std::string> story
        = readPrediction(EXERCISES_DIR "/checks/01-predict.trace", storyFound);
    if (!storyFound || printed != story) {
        const std::size_t line = check::firstDifference(story, printed);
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
    if (line > 0) {
        std::cout << "Lines 1 to " << line << " of your prediction are right." << std::endl;
    }
    const std::string reason = line >= printed.size() ? "your prediction goes on after line "
            + std::to_string(line) + ", where story() stops printing"
        : line >= predicted.size()
        ? "your prediction ends at line " + std::to_string(line) + ", but story() prints more"
        : "your line " + number + " (line " + std::to_string(fileLines[line])
            + " of prediction.txt) differs from what story() printed";
    const int count = tries.wrong(predicted);
    if (count < 2) {
        check::verdictGiven = true;
        std::cout << "Not yet: " << reason << std::endl
                  << std::endl
                  << "What story() printed there is not shown, so that you work it out: "
                  << "read story.cpp, mend your line " << number
                  << " and save. After a second try that is still not right, the whole "
                  << "trace is shown; 'exercises/run show 1' steps through it whenever you "
                  << "like." << std::endl
                  << "Where to look: " << whereToLook(predicted, line) << std::endl;
        return 1;
    }
    return check::notYet(reason, check::showMarked(printed, line),
        check::showMarked(predicted, line), whereToLook(predicted, line),
        "Your second wrong try, so here is what story() printed (\">\" marks line " + number + "):",
        "You predicted:");
}
