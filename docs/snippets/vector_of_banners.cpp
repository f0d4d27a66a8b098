// Does not compile: banners kept by value in a std::vector.
#include "banner.h"

#include <vector>

int main()
{
    std::vector<Banner> banners;
    banners.emplace_back("Go");
}
