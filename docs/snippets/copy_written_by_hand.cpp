// A class that holds a banner and writes its own copy constructor, which
// makes a new banner from the other's text: that compiles, and the new
// banner is announced and counted as any other.
#include "banner.h"

#include <iostream>

// Only the copy constructor is the point; the others are left as they are.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Stand {
public:
    Stand() = default;
    Stand(const Stand& other)
        : banner(other.banner.getLanguage())
    {
    }

    const Banner& getBanner() const
    {
        return banner;
    }

private:
    Banner banner;
};

int main()
{
    const Stand first;
    const Stand copy = first; // NOLINT(performance-unnecessary-copy-initialization)
    std::cout << "The copy loves " << copy.getBanner().getLanguage() << std::endl;
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
