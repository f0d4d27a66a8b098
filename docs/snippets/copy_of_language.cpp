// Keeps the language of a temporary banner by copying it: a reference to
// it would dangle once the banner is destroyed, at the end of the statement.
#include "banner.h"

#include <iostream>
#include <string>

int main()
{
    const std::string language = Banner("Go").getLanguage();
    std::cout << "I love " << language << std::endl;
}
