// Does not compile: a banner made from a string without saying so.
#include "banner.h"

#include <string>

int main()
{
    const Banner banner = std::string("Go");
}
