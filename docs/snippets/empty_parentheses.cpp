// Does not compile: empty parentheses declare a function, not a banner.
#include "banner.h"

#include <iostream>

int main()
{
    const Banner first();
    std::cout << "I love " << first.getLanguage() << std::endl;
}
