// Reads the language of a banner that is already gone, through the
// reference it returned: undefined behaviour, which no warning reports.
#include "banner.h"

#include <iostream>
#include <string>

int main()
{
    const std::string& language = Banner("Go").getLanguage();
    std::cout << "I love " << language << std::endl;
}
