// Makes a std::vector of two banners, each made in place, and never grows it:
// nothing here moves or copies a banner.
#include "banner.h"

#include <iostream>
#include <vector>

int main()
{
    {
        const std::vector<Banner> banners(2);
        for (const Banner& banner : banners) {
            std::cout << "I love " << banner.getLanguage() << std::endl;
        }
    }
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
