// The program that 'exercises/run show 6' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "banner.h"

#include <vector>

int main()
{
    std::vector<Banner> banners;
    banners.emplace_back();
    banners.emplace_back("Java"); // the vector grows, and moves the first banner
}
