// Spends its time inside one library call: a regular expression that
// backtracks through every way of splitting the text, far past the CPU limit.
#include <iostream>
#include <regex>
#include <string>

int main()
{
    const std::string text = std::string(40, 'a') + "b";
    const bool found = std::regex_match(text, std::regex("(a*)*c"));
    std::cout << found << std::endl;
}
