// Moves a short string and a long one, and tells whether the characters
// moved with the string or were copied into the new one.
#include <iostream>
#include <string>
#include <utility>

namespace {

void moveAndTell(std::string text)
{
    const char* const before = text.data();
    const std::string moved = std::move(text);
    const char* const after = moved.data();
    std::cout << moved.size() << " characters: "
              << (after == before ? "taken over, where they were" : "copied into the new string")
              << std::endl;
}

} // namespace

int main()
{
    moveAndTell("Go");
    moveAndTell("a text far too long to be held inside the string object itself");
}
