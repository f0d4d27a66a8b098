// Does not compile: a string given where a banner is expected, as an
// argument, to a reference of the same type, and in braces.
#include "banner.h"

#include <iostream>
#include <string>

namespace {

void show(const Banner& banner)
{
    std::cout << "I love " << banner.getLanguage() << std::endl;
}

} // namespace

int main()
{
    const std::string language = "Go";
    show(language);
    const Banner& banner = language;
    show(banner);
    show({"Go"});
}
