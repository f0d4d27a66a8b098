// The program that 'exercises/run show 2' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "banner.h"

#include <iostream>

int main()
{
    {
        const Banner first;
        {
            const Banner second("Java");
            std::cout << "Live: " << Banner::getLiveCount() << std::endl;
        }
        std::cout << "Live: " << Banner::getLiveCount() << std::endl;
    }
    std::cout << "Live: " << Banner::getLiveCount() << ", made: " << Banner::getObjectCount()
              << std::endl;
}
