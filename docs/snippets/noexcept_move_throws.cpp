// A move constructor that promises not to throw, and throws anyway, from a
// function it calls: the exception never reaches the handler in main.
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

void refuse()
{
    throw std::runtime_error("no move today");
}

class Sign {
public:
    explicit Sign(std::string text)
        : language(std::move(text))
    {
    }
    // NOLINTNEXTLINE(bugprone-exception-escape): the fault shown
    Sign(Sign&& other) noexcept
        : language(std::move(other.language))
    {
        refuse();
    }
    Sign(const Sign&) = delete;
    Sign& operator=(const Sign&) = delete;
    Sign& operator=(Sign&&) = delete;
    ~Sign() = default;

private:
    std::string language;
};

} // namespace

int main()
{
    try {
        Sign first("Go");
        const Sign second = std::move(first);
    } catch (const std::runtime_error& error) {
        std::cout << "caught: " << error.what() << std::endl;
    }
    std::cout << "main goes on" << std::endl;
}
