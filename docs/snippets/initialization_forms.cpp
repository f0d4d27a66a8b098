// The ways to make a banner: with braces or nothing for the default
// constructor, with parentheses or braces for the other, and from a prvalue
// of the same type after "=".
#include "banner.h"

#include <iostream>

int main()
{
    const Banner plain;
    const Banner braced {};
    const Banner named("Go");
    const Banner namedInBraces {"Rust"};
    const Banner fromPrvalue = Banner("Zig");
    std::cout << "The number of Banner objects is " << Banner::getObjectCount() << std::endl;
}
