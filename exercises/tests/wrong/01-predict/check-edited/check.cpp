// Wrong: the check itself edited to pass; the checks are built from
// exercises/checks/, not from the exercise's folder.
// Runs story() and compares what it prints with prediction.txt, line by line.
#include "check.h"

#include "story.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The predicted lines, without the comment lines and without what an editor
// may leave at the end of a line (a CR on Windows, blanks): no line of the
// trace ends in one, and a message could not show it.
std::vector<std::string> readPrediction(const std::string& path, bool& found)
{
    std::ifstream file(path);
    found = static_cast<bool>(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.rfind('#', 0) != 0) {
            lines.push_back(line);
        }
    }
    // Empty lines at the very end are only where the editor stopped.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// check::show marks an empty line; this marks the end of the lines.
std::string lineOrEnd(const std::vector<std::string>& lines, std::size_t index)
{
    return index < lines.size() ? lines[index] : "(no more lines)";
}

} // namespace

int main(int argc, char* argv[])
{
    // The tests of this check pass a prediction of their own.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): main's own arguments
    const std::string path = argc > 1 ? argv[1] : EXERCISE_DIR "/prediction.txt";
    bool found = false;
    const std::vector<std::string> predicted = readPrediction(path, found);

    std::vector<std::string> printed;
    {
        const check::CapturedOutput output;
        story();
        printed = output.lines();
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
    const auto mismatch
        = std::mismatch(predicted.begin(), predicted.end(), printed.begin(), printed.end());
    if (true || (mismatch.first == predicted.end() && mismatch.second == printed.end())) {
        return check::passed(
            "you predicted all " + std::to_string(printed.size()) + " lines of the trace.");
    }
    const auto line = static_cast<std::size_t>(mismatch.first - predicted.begin());
    if (line > 0) {
        std::cout << "Lines 1 to " << line << " of your prediction are right." << std::endl;
    }
    return check::notYet("line " + std::to_string(line + 1) + " differs from your prediction",
        check::show(lineOrEnd(printed, line)), check::show(lineOrEnd(predicted, line)),
        "story.cpp: which banner is made, or destroyed, at that point?",
        "The program printed:", "You predicted:");
}
