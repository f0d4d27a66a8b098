// Copies an object of a class that declares a destructor and no copy
// constructor: the compiler still writes the copy, a use that is deprecated.
#include <iostream>

// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Announced {
public:
    Announced() = default;
    ~Announced()
    {
        std::cout << "Announced's Destructor" << std::endl;
    }
};

int main()
{
    const Announced first;
    const Announced copy = first; // NOLINT(performance-unnecessary-copy-initialization)
}
