// A destructor is noexcept unless it says otherwise, so an exception that
// leaves one ends the program: the handler in main is never reached.
#include <iostream>
#include <stdexcept>

namespace {

void refuse()
{
    throw std::runtime_error("no end today");
}

class Sign {
public:
    Sign() = default;
    // NOLINTNEXTLINE(bugprone-exception-escape): the fault shown
    ~Sign()
    {
        refuse();
    }
    Sign(const Sign&) = delete;
    Sign& operator=(const Sign&) = delete;
    Sign(Sign&&) = delete;
    Sign& operator=(Sign&&) = delete;
};

} // namespace

int main()
{
    try {
        const Sign sign;
    } catch (const std::runtime_error& error) {
        std::cout << "caught: " << error.what() << std::endl;
    }
}
