// Keeps banners in a std::vector that owns each through a std::unique_ptr:
// the vector moves the pointers when it grows, never the banners.
#include "banner.h"

#include <iostream>
#include <memory>
#include <vector>

int main()
{
    {
        std::vector<std::unique_ptr<Banner>> banners;
        banners.push_back(std::make_unique<Banner>());
        banners.push_back(std::make_unique<Banner>("Go"));
        for (const auto& banner : banners) {
            std::cout << "I love " << banner->getLanguage() << std::endl;
        }
    }
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
