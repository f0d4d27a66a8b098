// A model, not the employee: a setter that takes its argument by value and
// moves it, given a name the caller keeps and then a temporary one. The
// Text class says each time it is copied or moved.
#include <iostream>
#include <utility>

namespace {

class Text {
public:
    explicit Text(const char* newLetters)
        : letters(newLetters)
    {
    }
    Text(const Text& other)
        : letters(other.letters)
    {
        std::cout << "  copied " << letters << std::endl;
    }
    Text(Text&& other) noexcept
        : letters(other.letters)
    {
        std::cout << "  moved " << letters << std::endl;
    }
    // Not needed here: the setter's member is only ever moved into.
    Text& operator=(const Text&) = delete;
    Text& operator=(Text&& other) noexcept
    {
        letters = other.letters;
        std::cout << "  move-assigned " << letters << std::endl;
        return *this;
    }
    ~Text() = default;

private:
    const char* letters;
};

class Record {
public:
    void setName(Text newName)
    {
        name = std::move(newName);
    }

private:
    Text name {""};
};

} // namespace

int main()
{
    Record record;
    const Text kept("Edda");
    std::cout << "a name the caller keeps:" << std::endl;
    record.setName(kept);
    std::cout << "a temporary name:" << std::endl;
    record.setName(Text("Ivo"));
}
