// Makes two banners, lets them go, and reads the count afterwards.
#include "banner.h"

#include <iostream>

int main()
{
    {
        const Banner first;
        const Banner second("Java");
    }
    std::cout << "Both are gone; the count is " << Banner::getObjectCount() << std::endl;
}
