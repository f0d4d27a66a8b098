// The program that 'exercises/run show 7' steps through: your files of this
// exercise, as they are now, with this main. Not one of the files to change.
#include "banner.h"

#include <iostream>

// On one thread: the page steps through what each banner does to the
// count; the check is what runs several threads at once.
int main()
{
    const Banner plain;
    const Banner overloaded("Rust");
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
