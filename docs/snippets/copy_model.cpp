// A model, not Banner itself: a class like it, with one constructor and its
// copy left to the compiler, to show what Banner's deleted copy rules out.
#include <iostream>
#include <string>

// clang-tidy flags the very fault shown: a destructor without copy operations.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class CopyableBanner {
public:
    CopyableBanner()
    {
        std::cout << "Banner's Constructor" << std::endl;
        ++objectCount;
    }
    ~CopyableBanner()
    {
        std::cout << "Banner's Destructor" << std::endl;
    }
    // No copy constructor declared: the compiler writes one, which copies
    // language and neither announces nor counts the new banner.

    static int getObjectCount()
    {
        return objectCount;
    }

private:
    std::string language = "C++";
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline int objectCount = 0;
};

int main()
{
    {
        const CopyableBanner first;
        const CopyableBanner copy = first; // NOLINT(performance-unnecessary-copy-initialization)
        std::cout << "The count is " << CopyableBanner::getObjectCount() << std::endl;
    }
}
